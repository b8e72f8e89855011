#pragma once

#include <string>

#include "core/entities/entity.h"
#include "core/entities/gacha_amount_type.h"
#include "core/entities/gacha_cost_type.h"

// One gacha: its title, picture and prices.
class GachaEntity : public Entity {
 public:
  std::string Name;
  std::string ImageName;
  std::string CostType;
  int CostSingle = 0;
  int CostMulti = 0;

  // `Diamond` for "Diamond", `Coin` for any other text.
  ::GachaCostType GachaCostType() const;
  // `CostSingle`, `CostMulti`, or 100 for `Eleven`.
  int GetCost(GachaAmountType amount) const;
};
