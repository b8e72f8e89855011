/*
 * Holds the shop's price table and answers questions about an item by its number: its offers,
 * button count, description and picture.
 */
#include "home/shop/shop_offers.h"

namespace shop_offers {
namespace {

// A row such as item 0, button 2 reads: 10 diamonds give 5 lives. `ButtonCount` does not count
// these rows, so its 1 and 3 must be kept equal to them, with buttons numbered from 1 without
// gaps.
constexpr Offer kOffers[] = {
    {0, 1, "ライフ1個\n宝石2個", 2, Grant::Stamina, 1, "BuyLife1"},
    {0, 2, "ライフ5個\n宝石10個", 10, Grant::Stamina, 5, "BuyLife5"},
    {0, 3, "ライフ10個\n宝石18個", 18, Grant::Stamina, 10, "BuyLife10"},
    {1, 1, "カンニング1個\n宝石1個", 1, Grant::Coin, 1, "Cheat1"},
    {1, 2, "カンニング5個\n宝石5個", 5, Grant::Coin, 5, "Cheat5"},
    {1, 3, "カンニング10個\n宝石9個", 9, Grant::Coin, 10, "Cheat10"},
    {2, 1, "宝石180個", 180, Grant::AllUnlock, 0, "AllUnllock"},
    {3, 1, "宝石50個", 50, Grant::AdBlock, 0, "AdBlock"},
};

}  // namespace

const Offer* Find(int item, int button) {
  // The result points into the constant table, so it stays valid for the whole run.
  for (const auto& offer : kOffers)
    if (offer.item == item && offer.button == button) return &offer;
  return nullptr;
}

int ButtonCount(int item) { return IsPlan(item) ? 1 : 3; }

std::string Description(int item) {
  switch (item) {
    case 1: return "試験時間を10秒延長します";
    case 2: return "全問題と試験をプレイ可能にする\n特別プラン";
    case 3: return "ゲーム内広告を削除する\n※報酬は獲得可能";
    default: return "試験に挑戦する際に1つ使用";
  }
}

std::string ImagePath(int item) {
  switch (item) {
    case 1: return "paper";
    case 2:
    case 3: return "diamond";
    default: return "life";
  }
}

}  // namespace shop_offers
