#pragma once

#include <string>

#include "core/entities/entity.h"

// Base of the reward-like rows: gacha contents and items.
class RewardEntity : public Entity {
 public:
  std::string Type;  // "Stamina", "Coin", "Diamond" or "Item"
  std::string Name;
  std::string ImageName;
  std::string Description;
  int SellPrice = 0;
  std::string Program;
};
