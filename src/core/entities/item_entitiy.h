#pragma once

#include <string>

#include "core/entities/reward_entity.h"

// One item of the item table.
class ItemEntitiy : public RewardEntity {
 public:
  float Performance = 0.0f;
  std::string IconName;

  ItemEntitiy() {
    Type = "Item";
    IconName = "item1";
    ImageName = "item1";
  }
};
