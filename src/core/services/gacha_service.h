#pragma once

#include <vector>

#include "core/entities/gacha_detail_entity.h"

// The gacha draw over the master data's detail rows.
class GachaService {
 public:
  int CurrentGachaId = 1;

  // `amount` draws with replacement, each row weighted by its `Lot`; empty when the gacha
  // has no row with a positive `Lot`.
  std::vector<GachaDetailEntity> GetGachaResults(int gachaId, int amount) const;
};
