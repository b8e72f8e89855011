#pragma once

#include <string>

// What the shop sells for diamonds: four items, each with one to three purchase buttons.
namespace shop_offers {

// Items 0 lives, 1 cheat papers, 2 the all-unlock plan, 3 ad removal.
constexpr int kItemCount = 4;
constexpr int kAllUnlockItem = 2;
constexpr int kAdBlockItem = 3;

// The two plans are permanent: an exchange for one cannot be undone.
constexpr bool IsPlan(int item) { return item == kAllUnlockItem || item == kAdBlockItem; }

enum class Grant { Stamina, Coin, AllUnlock, AdBlock };

struct Offer {
  int item;
  int button;  // 1..3
  const char* label;
  int price;  // diamonds
  Grant grant;
  int amount;  // lives or cheat papers; unused by the two plans
  const char* analyticsKey;
};

// The offer of purchase button `button` of `item`; nullptr for a pair the shop does not sell.
const Offer* Find(int item, int button);
// Items 0 and 1 offer three buttons; the plans only the first.
int ButtonCount(int item);
// The description of the item; that of item 0 for any other number.
std::string Description(int item);
// The address of the item's picture: "paper" for 1, "diamond" for 2 and 3, else "life".
std::string ImagePath(int item);

}  // namespace shop_offers
