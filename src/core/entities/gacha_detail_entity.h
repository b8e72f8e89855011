#pragma once

#include "core/entities/reward_entity.h"

// One content row of a gacha; `Id` is the id of the gacha it belongs to.
class GachaDetailEntity : public RewardEntity {
 public:
  struct DrawCopyTag {
    explicit DrawCopyTag() = default;
  };
  static constexpr DrawCopyTag DrawCopy{};

  // The draw weight: 0 (never drawn) to MaxLot.
  static constexpr int MaxLot = 1'000'000;

  int Lot = 0;
  int ItemId = 0;

  GachaDetailEntity() = default;
  // A drawn entry: `Type`, `Name`, `SellPrice`, `Lot` and `ItemId` of `row`, with `Id` set to the
  // row's `ItemId`; the other texts stay empty.
  GachaDetailEntity(DrawCopyTag, const GachaDetailEntity& row);
};
