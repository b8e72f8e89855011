#pragma once

#include <string>

#include "core/entities/entity.h"

// One row of the battle rank table; no master list holds it.
class BattleExpEntity : public Entity {
 public:
  int Rank = 0;
  int Exp = 0;
  std::string RankTitle;
};
