/*
 * Answers a gacha's currency and prices; only the eleven-draw price ignores the record.
 */
#include "core/entities/gacha_entity.h"

namespace {

constexpr int kElevenDrawCost = 100;

}  // namespace

::GachaCostType GachaEntity::GachaCostType() const {
  return CostType == "Diamond" ? ::GachaCostType::Diamond : ::GachaCostType::Coin;
}

int GachaEntity::GetCost(GachaAmountType amount) const {
  switch (amount) {
    case GachaAmountType::Single: return CostSingle;
    case GachaAmountType::Multi: return CostMulti;
    case GachaAmountType::Eleven: return kElevenDrawCost;
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return kElevenDrawCost;
}
