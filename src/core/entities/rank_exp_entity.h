#pragma once

#include "core/entities/entity.h"

// One row of the rank table.
class RankExpEntity : public Entity {
 public:
  int Rank = 0;
  int Exp = 0;
  int EVLimit = 0;
};
