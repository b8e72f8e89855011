/*
 * Takes a purchase from the picked item to the payment. `SetItem` stores the pick in `_selectItem`
 * and prepares the window; `ItemAction` combines that pick with the button's number to find the
 * offer, and `Refuses` checks it. Lives and papers then go straight to `Exchange`, while a plan
 * passes through a question and a second check. `ShowOwnedPlans` brings the buttons and tags back
 * in line with the record after each step that may change it.
 */
#include "home/shop/shop_manager.h"

#include <string>

#include "base/log/log.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "frame/layout/view_helpers.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/message_fit.h"
#include "frame/popup/popup_message.h"
#include "home/all_unlock.h"
#include "home/shop/shop_grants.h"
#include "home/shop/shop_texts.h"
#include "platform/analytics/analytics.h"
#include "player/player_core.h"
#include "study/exam/exam_rules.h"

namespace {

using screen_layout::SetShown;

void SetLabel(const engine::Ref<ui::Text>& label, const char* text) {
  if (label) label->text = text;
}

void ShowMessage(const std::string& message) {
  // The lambda holds its own copy of the message, so it does not depend on when the popup is
  // ready.
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [message](engine::Ref<PopupMessage> popup) {
    popup->Init(message, nullptr);
    FitMessageToText(*popup, message);
  });
}

}  // namespace

void ShopManager::Start() {
  // Home loads the master data; a shop reached another way loads it for the all-unlock plan.
  SVC::MasterData()->LoadMasterDataAsyncIfNeeded(nullptr);
  // Does not wait for the master data, as ownership is read from the player record alone.
  ShowOwnedPlans();
}

// The order matters: `_selectItem` is set first because `ShowOwnedPlans` reads it, and the labels
// are filled before `ShowOwnedPlans`, which replaces the first one when the plan is owned. The
// other way round, an owned plan would show its price again.
void ShopManager::SetItem(int _num) {
  _selectItem = _num;
  if (_itemText) _itemText->text = ItemDiscription(_num);
  PelbinExtensions::SetTextureAsync(_itemImage, ItemImagePath(_num), nullptr);
  auto self = engine::RefTo(this);
  const engine::Ref<ui::Button> buttons[] = {_itemBuyButton, _itemBuyButton2, _itemBuyButton3};
  for (int i = 0; i < 3; ++i) {
    if (!buttons[i]) continue;
    // Without this, listeners would pile up, and after a second pick one tap would call
    // `ItemAction` twice.
    buttons[i]->onClick.RemoveAllListeners();
    buttons[i]->onClick.AddListener([self, number = i + 1] {
      if (auto* shop = self.Get()) shop->ItemAction(number);
    });
  }
  ShowOwnedPlans();
  OpenWindow();
}

std::string ShopManager::ItemDiscription(int _num) {
  if (_num >= 0 && _num < shop_offers::kItemCount) {
    const engine::Ref<ui::Text> labels[] = {_itemBuyText1, _itemBuyText2, _itemBuyText3};
    // Each button from 1 to `count` has a row in the offers, so the result of `Find` can be used
    // without a test. A number outside the items leaves the buttons as they were.
    const int count = shop_offers::ButtonCount(_num);
    for (int button = 1; button <= count; ++button)
      SetLabel(labels[button - 1], shop_offers::Find(_num, button)->label);
    // The first button is not switched here because each item has at least one offer.
    SetShown(_itemBuyButton2, count >= 2);
    SetShown(_itemBuyButton3, count >= 3);
  }
  return shop_offers::Description(_num);
}

void ShopManager::OpenWindow() {
  if (_buyWindow) _buyWindow->SetActive(true);
}

void ShopManager::CloseWindow() {
  if (_buyWindow) _buyWindow->SetActive(false);
}

void ShopManager::ItemAction(int _selectNum) {
  const shop_offers::Offer* found = shop_offers::Find(_selectItem, _selectNum);
  if (!found) {
    base::log::Warning("ショップにない商品です: " + std::to_string(_selectItem) + "-" + std::to_string(_selectNum));
    return;
  }
  if (Refuses(*found)) return;
  // Plans are permanent, so they are confirmed first; lives and papers are exchanged on the first
  // tap.
  if (shop_offers::IsPlan(found->item)) {
    AskBeforePlan(*found);
  } else {
    Exchange(*found);
  }
}

// Ownership is tested before the price, so the owner of a plan is not told about missing diamonds.
// Only a shortage opens a message; the other refusals are silent for the player.
bool ShopManager::Refuses(const shop_offers::Offer& offer) {
  if (shop_grants::Owns(offer.item)) {
    base::log::Info("購入済みのため交換しません: " + std::string(offer.analyticsKey));
    ShowOwnedPlans();
    return true;
  }
  // Must come before `AskBeforePlan`, which reads the question list to work out the new grade.
  if (offer.grant == shop_offers::Grant::AllUnlock && !SVC::MasterData()->IsInitedMasterData()) {
    base::log::Warning("マスターデータが読み込まれていないため全問題解放を中止しました");
    return true;
  }
  auto header = PlayerCore::Instance();
  if (!header) return true;
  if (!header->CanPayDiamond(offer.price)) {
    ShowMessage(shop_texts::TooFewDiamonds(offer.price, header->TotalDiamond()));
    return true;
  }
  return false;
}

void ShopManager::AskBeforePlan(const shop_offers::Offer& offer) {
  // 0 leaves the grade out of the question. If `exp` is 12 and `expAfter` is 40, the grade of 40
  // is named; if both are 40, it stays 0.
  int gradeAfter = 0;
  if (offer.grant == shop_offers::Grant::AllUnlock) {
    const int exp = SVC::PlayerData()->Main->Exp;
    const int expAfter = ExpAfterUnlock(exp, SVC::MasterData()->MasterData->QuestionList);
    if (expAfter > exp) gradeAfter = exam_rules::GradeOf(expAfter);
  }
  const std::string question = shop_texts::ConfirmPlan(offer, gradeAfter);
  auto self = engine::RefTo(this);
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [self, offer, question](engine::Ref<PopupMessage> popup) {
    popup->Init(question, shop_texts::kConfirmYes, shop_texts::kConfirmNo, [self, offer] {
      // The purses or the record may have changed while the question was open.
      if (auto* shop = self.Get(); shop && !shop->Refuses(offer)) shop->Exchange(offer);
    });
    FitMessageToText(*popup, question);
  });
}

void ShopManager::Exchange(const shop_offers::Offer& offer) {
  auto header = PlayerCore::Instance();
  if (!header) return;
  auto self = engine::RefTo(this);
  // The goods are granted and saved with the payment; a refusal takes them back.
  const bool started = header->PayDiamondConfirmed(
      offer.price, shop_grants::GoodsOf(offer),
      [self, offer] {
        // Sent before the shop is looked up, so the purchase is counted even if the player has
        // left the scene.
        platform::analytics::Send("ItemBuy", {{offer.analyticsKey, true}});
        if (auto* shop = self.Get()) shop->ShowOwnedPlans();
      },
      [self] {
        // The goods have been taken back, so a plan's tag and button must follow the record again.
        // The message is shown whether or not the shop still exists.
        if (auto* shop = self.Get()) shop->ShowOwnedPlans();
        ShowMessage(ShopManager::kRefusedMessage);
      });
  // The goods are already in the record at this point, so a plan shows as owned before the payment
  // is confirmed.
  if (started) ShowOwnedPlans();
}

void ShopManager::ShowOwnedPlans() {
  const bool allUnlock = shop_grants::Owns(shop_offers::kAllUnlockItem);
  const bool adBlock = shop_grants::Owns(shop_offers::kAdBlockItem);
  if (_specialPlanButton) _specialPlanButton->interactable = !allUnlock;
  if (_adBlockButton) _adBlockButton->interactable = !adBlock;
  if (_specialPlanOwned) _specialPlanOwned->SetActive(allUnlock);
  if (_adBlockOwned) _adBlockOwned->SetActive(adBlock);
  // The window stays open after a purchase; a plan it shows that is now owned cannot be bought.
  const bool selectedOwned = shop_grants::Owns(_selectItem);
  // A plan has only this one purchase button. For lives and papers `Owns` is false, which enables
  // the button again after an owned plan was shown.
  if (_itemBuyButton) _itemBuyButton->interactable = !selectedOwned;
  if (selectedOwned) SetLabel(_itemBuyText1, kOwnedLabel);
}
