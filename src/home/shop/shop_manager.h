#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "home/shop/shop_offers.h"

// Controller of the "Shop" scene: the player picks an item, the buy window shows it with its
// purchase buttons, and a purchase button exchanges diamonds for it through the header.
class ShopManager : public engine::Component {
 public:
  static constexpr const char* kOwnedLabel = "購入済み";
  static constexpr const char* kRefusedMessage = "宝石の支払いができなかったため\n購入を取り消しました";

  engine::Ref<engine::GameObject> _buyWindow;
  engine::Ref<ui::Text> _itemText;
  engine::Ref<ui::Text> _itemBuyText1;
  engine::Ref<ui::Text> _itemBuyText2;
  engine::Ref<ui::Text> _itemBuyText3;
  engine::Ref<ui::Image> _itemImage;
  engine::Ref<ui::Button> _itemBuyButton;
  engine::Ref<ui::Button> _itemBuyButton2;
  engine::Ref<ui::Button> _itemBuyButton3;
  engine::Ref<ui::Button> _adBlockButton;
  engine::Ref<ui::Button> _specialPlanButton;
  // "購入済み" on the two plan entries, shown once the plan is owned.
  engine::Ref<engine::GameObject> _adBlockOwned;
  engine::Ref<engine::GameObject> _specialPlanOwned;
  int _selectItem = 0;

  void SetItem(int _num);
  // The item's description; fills the purchase buttons' labels and shows as many as it has.
  std::string ItemDiscription(int _num);
  static std::string ItemImagePath(int _num) { return shop_offers::ImagePath(_num); }
  void OpenWindow();
  void CloseWindow();
  // Buys the offer of purchase button `_selectNum` of the selected item; a plan asks first, and
  // only its OK buys. Refused, spending nothing, for a pair the shop does not sell, a plan
  // already owned, too few diamonds (which the player is told), or while an earlier purchase
  // awaits the server.
  void ItemAction(int _selectNum);

 protected:
  void Start() override;

 private:
  // Whether `offer` cannot be bought now; tells the player when diamonds are short.
  bool Refuses(const shop_offers::Offer& offer);
  void AskBeforePlan(const shop_offers::Offer& offer);
  void Exchange(const shop_offers::Offer& offer);
  // The plans' entries and the window's first button follow the record's flags.
  void ShowOwnedPlans();
};
