/*
 * Plays purchases in the diamond shop and checks that the price, the granted item, the save, the
 * server's purse and the ItemBuy event agree. Diamonds come from two purses, the free ones in the
 * player's record and the paid ones on the server, and a purchase using paid ones is finished only
 * when the back-end has answered. Tests therefore enter the shop with chosen balances, buy, call
 * Settle and then compare; some look before Settle to pin down the state in between. Where one
 * test runs several independent cases, StartOver separates them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "core/master/game_master.h"
#include "core/services/master_data_service.h"
#include "player/pending_payment.h"
#include "support/sent_events.h"
#include "support/shop_fixture.h"

using engine::Engine;

namespace {

using ShopExchange = ShopFixture;

// Gives the texture's file name without folder and extension. A missing image, sprite or texture
// gives an empty text, which matches none of the expected pictures.
std::string PictureOf(const engine::Ref<ui::Image>& image) {
  if (!image || !image->sprite || !image->sprite->texture) return "";
  return image->sprite->texture->file.stem().string();
}

// Counts purchases of all kinds, so it also notices an event sent under a wrong key, which a count
// for one key would miss.
int ItemBuyEvents() {
  int count = 0;
  for (const auto& event : platform::analytics::SentEvents()) count += event.name == "ItemBuy";
  return count;
}

// A missing object counts as not interactable, so a mistyped path would pass an EXPECT_FALSE.
bool Interactable(const std::string& path) {
  auto object = ui::driver::Find(path);
  return object && object->GetComponent<ui::Button>()->interactable;
}

constexpr const char* kPopup = "PopupMessage/Panel/";

std::string PopupText(const std::string& path) { return ui::driver::TextOf(std::string(kPopup) + path); }

// Presses one of the message popup's buttons and lets it go.
bool PressPopup(const std::string& button) {
  // Returns true only if the popup is gone one frame after the press, so it does not suit a button
  // that opens another message at once.
  if (!ui::driver::Press(std::string(kPopup) + button)) return false;
  Engine::Step();
  return !ui::driver::IsShown("PopupMessage");
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// Buys the whole table in one visit, so the balance keeps falling: the prices add up to 275 of the
// 300 free diamonds. There are no paid ones, so the record alone bears each price.
TEST_F(ShopExchange, EachOfferChargesItsPriceAndGrantsItsItem) {
  // The half life at the start shows whether buying keeps the fraction: 0.5 becomes 1.5, then 6.5
  // and 16.5.
  ASSERT_NO_FATAL_FAILURE(EnterShop({.free = 300, .stamina = 0.5f}));
  struct Case {
    const char* entry;
    int button;
    const char* label;
    int price;
    float lives;
    int papers;
    const char* key;
    const char* text;
    const char* picture;
  };
  // The order matters for the last two rows. The special plan also removes ads, so bought first it
  // would leave the ad removal owned and impossible to buy.
  const Case cases[] = {
      {"LifeItem", 1, "ライフ1個\n宝石2個", 2, 1, 0, "BuyLife1", "試験に挑戦する際に1つ使用", "life"},
      {"LifeItem", 2, "ライフ5個\n宝石10個", 10, 5, 0, "BuyLife5", "試験に挑戦する際に1つ使用", "life"},
      {"LifeItem", 3, "ライフ10個\n宝石18個", 18, 10, 0, "BuyLife10", "試験に挑戦する際に1つ使用", "life"},
      {"PaperItem", 1, "カンニング1個\n宝石1個", 1, 0, 1, "Cheat1", "試験時間を10秒延長します", "paper"},
      {"PaperItem", 2, "カンニング5個\n宝石5個", 5, 0, 5, "Cheat5", "試験時間を10秒延長します", "paper"},
      {"PaperItem", 3, "カンニング10個\n宝石9個", 9, 0, 10, "Cheat10", "試験時間を10秒延長します", "paper"},
      {"AdBlockItem", 1, "宝石50個", 50, 0, 0, "AdBlock", "ゲーム内広告を削除する\n※報酬は獲得可能", "diamond"},
      {"SpecialPlanItem", 1, "宝石180個", 180, 0, 0, "AllUnllock", "全問題と試験をプレイ可能にする\n特別プラン",
       "diamond"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A copy, because the purchase changes the record and the checks below need the old numbers.
    const PlayerDataEntity before = Record();
    // The window stays open after a purchase, so the previous pass's window is closed before the
    // next entry is pressed.
    if (ui::driver::IsShown("Canvas/BuyWindow")) {
      ASSERT_TRUE(ui::driver::Press(std::string(kWindow) + "Close"));
    }
    ASSERT_TRUE(ui::driver::Press(std::string("Canvas/Items/") + c.entry));
    Engine::StepSeconds(0.2);
    EXPECT_EQ(WindowText("ItemText"), c.text);
    EXPECT_EQ(WindowText("BuyButton" + std::to_string(c.button) + "/Label"), c.label);
    // A plan grants neither lives nor papers. It is sold through a single button, so the third one
    // must be hidden for it.
    const bool plan = c.lives == 0 && c.papers == 0;
    EXPECT_EQ(ui::driver::IsShown(std::string(kWindow) + "BuyButton3"), !plan);
    EXPECT_EQ(PictureOf(Shop()->_itemImage), c.picture);

    const int events = ItemBuyEvents();
    ASSERT_TRUE(BuyAgain(c.button));
    if (plan) {
      ASSERT_TRUE(StepUntilShown(std::string(kPopup) + "SecondButton")) << "a plan asks first";
      // With the question still open, nothing may have been charged.
      EXPECT_EQ(Record().Diamond, before.Diamond);
      ASSERT_TRUE(PressPopup("Ok"));
    }
    EXPECT_EQ(Record().Diamond, before.Diamond - c.price);
    // Exact comparison works here because halves and small whole numbers have exact float values.
    EXPECT_EQ(Record().Stamina, before.Stamina + c.lives) << "whole lives added exactly to the float";
    EXPECT_EQ(Record().Coin, before.Coin + c.papers);
    EXPECT_EQ(ItemBuyEvents(), events + 1);
    EXPECT_EQ(EventCount("ItemBuy", c.key), 1);
    EXPECT_EQ(SavedRecord().Diamond, Record().Diamond);
    EXPECT_EQ(SavedRecord().Stamina, Record().Stamina);
    EXPECT_EQ(HeaderText("Diamond/Count"), std::to_string(Record().Diamond));
    EXPECT_TRUE(ui::driver::IsShown("Canvas/BuyWindow")) << "the window stays open";
  }

  // Ad removal first, then the plan that also unlocks every question.
  EXPECT_TRUE(Record().IsAdBlock);
  EXPECT_TRUE(Record().IsAllUnlock);
  const auto& questions = SVC::MasterData()->MasterData->QuestionList;
  // Five questions make one level, so 100 questions would give an Exp of 20. The division drops an
  // incomplete group.
  const int levels = static_cast<int>(questions.size() / 5);
  EXPECT_EQ(Record().Exp, levels);
  ASSERT_EQ(SVC::PlayerData()->UnlockItemList.size(), questions.size());
  // The unlocked ids must follow the order of the question list as well as being complete.
  for (size_t i = 0; i < questions.size(); ++i) EXPECT_EQ(SVC::PlayerData()->UnlockItemList[i].Id, questions[i].Id);
  const PlayerDataEntity saved = SavedRecord();
  EXPECT_TRUE(saved.IsAdBlock && saved.IsAllUnlock);
  EXPECT_EQ(saved.Exp, levels);
  EXPECT_TRUE(base::log::Contains("広告削除処理", base::log::Level::Info));
  EXPECT_TRUE(base::log::Contains("全問題解放処理", base::log::Level::Info));
}

// Starts with 9 diamonds split over both purses, tries prices above that, then spends exactly 9
// and tries again with nothing left.
TEST_F(ShopExchange, TooFewDiamondsAreRefusedWithTheReasonAndChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.free = 4, .paid = 5}));
  struct Case {
    const char* entry;
    int button;
    int price;
  };
  const Case refused[] = {{"LifeItem", 3, 18}, {"SpecialPlanItem", 1, 180}, {"AdBlockItem", 1, 50}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(Buy(c.entry, c.button));
    ASSERT_TRUE(StepUntilShown(std::string(kPopup) + "Message"));
    const std::string message = PopupText("Message");
    EXPECT_TRUE(Contains(message, "宝石が足りません")) << message;
    EXPECT_TRUE(Contains(message, "宝石" + std::to_string(c.price) + "個が必要")) << message;
    // The message must state the sum, 4 free and 5 paid, as the player can spend both.
    EXPECT_TRUE(Contains(message, "持っている宝石: 9個")) << "both purses count: " << message;
    // The second button tells a plan's question from a plain message. It must be absent even for
    // the two plans in this list, so the balance is checked before the question is asked.
    EXPECT_FALSE(ui::driver::IsShown(std::string(kPopup) + "SecondButton")) << "a refusal asks nothing";
    ASSERT_TRUE(PressPopup("Ok"));
    EXPECT_EQ(Record().Diamond, 4);
    EXPECT_EQ(Purse()->DiamondCount, 5);
    EXPECT_FALSE(Record().IsAdBlock || Record().IsAllUnlock);
  }

  ASSERT_TRUE(Buy("PaperItem", 3));  // 9 for 9
  Settle();
  EXPECT_EQ(Record().Diamond, 0);
  EXPECT_EQ(Purse()->DiamondCount, 0);
  EXPECT_EQ(Record().Coin, 10);
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));

  Record().Stamina = 3;  // unsaved: shows whether the refusal saved the record
  // The window still shows the papers, whose first button costs 1 diamond.
  ASSERT_TRUE(BuyAgain(1));
  ASSERT_TRUE(StepUntilShown(std::string(kPopup) + "Message"));
  EXPECT_TRUE(Contains(PopupText("Message"), "持っている宝石: 0個"));
  ASSERT_TRUE(PressPopup("Ok"));
  EXPECT_EQ(Record().Stamina, 3);
  EXPECT_EQ(Record().Coin, 10);
  // The save still holds the 1 life from before. A refusal that saved the record would have
  // written the 3 set above.
  EXPECT_EQ(SavedRecord().Stamina, 1) << "nothing saved";
  // The one event belongs to the purchase for 9; none of the refusals may add to it.
  EXPECT_EQ(ItemBuyEvents(), 1);
  EXPECT_EQ(ServerDiamonds(identity_), 0);
}

// Cancels each plan in both possible ways and finds nothing changed, then confirms it and checks
// the charge, the flag, the event and the disabled entry.
TEST_F(ShopExchange, APlanAsksFirstAndOnlyItsOkSpendsAndGrants) {
  struct Case {
    const char* entry;
    int price;
    const char* gives;
    // A pointer to member lets the same lines check whichever flag the plan sets.
    bool PlayerDataEntity::*flag;
    bool raisesGrade;
    const char* key;
  };
  const Case cases[] = {
      {"AdBlockItem", 50, "ゲーム内広告を削除します", &PlayerDataEntity::IsAdBlock, false, "AdBlock"},
      {"SpecialPlanItem", 180, "全問題と試験がプレイ可能になり", &PlayerDataEntity::IsAllUnlock, true, "AllUnllock"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // The 200 paid diamonds cover either plan alone, so the 20 free ones must stay untouched
    // throughout.
    ASSERT_NO_FATAL_FAILURE(EnterShop({.free = 20, .paid = 200, .exp = 2}));
    const auto& questions = SVC::MasterData()->MasterData->QuestionList;
    // The grade is 101 minus Exp, and the special plan raises Exp to a fifth of the number of
    // questions. With 100 questions that gives 101 - 20 = 81.
    const int gradeAfter = 101 - static_cast<int>(questions.size() / 5);
    // The player starts with an Exp of 2, so the plan must give more than that or the question
    // would rightly leave out the new grade.
    ASSERT_GT(questions.size() / 5, 2U);

    // Both ways of cancelling leave the purses, the record, the save and the server alone.
    for (const char* cancel : {"SecondButton", "Close"}) {
      SCOPED_TRACE(cancel);
      ASSERT_TRUE(Buy(c.entry, 1));
      ASSERT_TRUE(StepUntilShown(std::string(kPopup) + "SecondButton"));
      const std::string question = PopupText("Message");
      EXPECT_TRUE(Contains(question, "宝石" + std::to_string(c.price) + "個を使って")) << question;
      EXPECT_TRUE(Contains(question, c.gives)) << question;
      EXPECT_TRUE(Contains(question, "この交換は取り消せません")) << question;
      // Compares in both directions: the special plan must announce the grade, and the ad removal
      // must not.
      EXPECT_EQ(Contains(question, std::to_string(gradeAfter) + "級になります"), c.raisesGrade) << question;
      EXPECT_EQ(PopupText("Ok/Label"), "交換する");
      EXPECT_EQ(PopupText("SecondButton/Label"), "キャンセル");
      ASSERT_TRUE(PressPopup(cancel));
      // Waits before looking at the server, so that a payment sent despite the cancelling would
      // show up in its balance.
      Settle();
      EXPECT_EQ(Purse()->DiamondCount, 200);
      EXPECT_EQ(ServerDiamonds(identity_), 200);
      EXPECT_EQ(Record().Diamond, 20);
      EXPECT_FALSE(Record().IsAdBlock || Record().IsAllUnlock);
      EXPECT_EQ(Record().Exp, 2);
      EXPECT_FALSE(SavedRecord().IsAdBlock || SavedRecord().IsAllUnlock);
      EXPECT_EQ(ItemBuyEvents(), 0);
      EXPECT_TRUE(Interactable(std::string("Canvas/Items/") + c.entry));
    }

    ASSERT_TRUE(Buy(c.entry, 1));
    ASSERT_TRUE(StepUntilShown(std::string(kPopup) + "Ok"));
    ASSERT_TRUE(PressPopup("Ok"));
    Settle();
    // Leaves 150 after the ad removal and 20 after the special plan.
    EXPECT_EQ(ServerDiamonds(identity_), 200 - c.price);
    EXPECT_EQ(Record().Diamond, 20);
    EXPECT_TRUE(Record().*c.flag);
    EXPECT_TRUE(SavedRecord().*c.flag);
    EXPECT_EQ(EventCount("ItemBuy", c.key), 1);
    EXPECT_FALSE(Interactable(std::string("Canvas/Items/") + c.entry));
    // Gives the next plan a fresh start, as its checks expect no events and no owned plan.
    StartOver();
  }
}

// Looks at the state twice, right after the press and after the answer. The item, the lowered free
// purse and the pending payment must be saved first; the event follows and the pending payment
// disappears once the server has agreed.
TEST_F(ShopExchange, TheServerPurseGoesFirstAndTheItemIsSavedBeforeTheServerIsAsked) {
  struct Case {
    int paid, free;
    int button, price;
    float lives;
  };
  // In the first case 2 paid diamonds cover the price and the free one stays. In the second the 3
  // paid ones go first and 7 of the 10 free ones cover the rest, leaving 3.
  const Case cases[] = {{2, 1, 1, 2, 1}, {3, 10, 2, 10, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE("paid " + std::to_string(c.paid) + ", free " + std::to_string(c.free));
    ASSERT_NO_FATAL_FAILURE(EnterShop({.free = c.free, .paid = c.paid}));
    const int fromPaid = std::min(c.paid, c.price);
    ASSERT_TRUE(Buy("LifeItem", c.button));
    // On disk with the payment's record before the answer, so that no stop can split them.
    EXPECT_EQ(SavedRecord().Stamina, 1 + c.lives);
    EXPECT_EQ(SavedRecord().Diamond, c.free - (c.price - fromPaid));
    EXPECT_FALSE(platform::save::LoadStringList(pending_payment::kKey).empty());
    // The game's own count of paid diamonds falls before the answer, so the same ones cannot be
    // spent again meanwhile.
    EXPECT_EQ(Purse()->DiamondCount, c.paid - fromPaid);
    EXPECT_EQ(ItemBuyEvents(), 0) << "counted once the server agrees";

    Settle();
    EXPECT_EQ(Record().Stamina, 1 + c.lives);
    EXPECT_EQ(Record().Diamond, c.free - (c.price - fromPaid));
    EXPECT_EQ(SavedRecord().Stamina, 1 + c.lives);
    // The payment's entry must go once it is answered, since it marks a payment that is still
    // open.
    EXPECT_TRUE(platform::save::LoadStringList(pending_payment::kKey).empty());
    EXPECT_EQ(ServerDiamonds(identity_), c.paid - fromPaid);
    EXPECT_EQ(Purse()->DiamondCount, c.paid - fromPaid);
    EXPECT_EQ(ItemBuyEvents(), 1);
    EXPECT_EQ(HeaderText("Diamond/Count"), std::to_string(Record().Diamond + Purse()->DiamondCount));
    StartOver();
  }
}

// Lets the server refuse a payment for two different reasons. The papers must be withheld, both
// purses put right, the message shown, and a later purchase must work again if the balance allows
// it.
TEST_F(ShopExchange, ARefusedSubtractionGrantsNothingRestoresThePurseAndSaysSo) {
  struct Case {
    const char* why;
    int paid, free;
    int spentElsewhere;
    const char* failure;
    int paidAfter;
  };
  // In the first case the game believes in 5 paid diamonds while the server has 1 left, so the
  // purse must end at 1, not back at 5. In the second nothing was spent, so the 3 paid and 2 free
  // ones must both return.
  const Case cases[] = {
      {"another device spent the server's diamonds", 5, 0, 4, "", 1},
      {"the back-end is down", 3, 2, 0, "ServiceUnavailable", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_NO_FATAL_FAILURE(EnterShop({.free = c.free, .paid = c.paid}));
    if (c.spentElsewhere > 0) {
      ASSERT_NO_FATAL_FAILURE(SpendElsewhere(c.spentElsewhere));
    }
    // Set after entering the shop, so the failure hits the purchase and not the login.
    platform::backend::Client().SetFailure(c.failure);
    ASSERT_TRUE(Buy("PaperItem", 2));
    Settle();
    EXPECT_EQ(Record().Coin, 0);
    EXPECT_EQ(Record().Diamond, c.free);
    EXPECT_EQ(SavedRecord().Diamond, c.free);
    EXPECT_EQ(Purse()->DiamondCount, c.paidAfter);
    EXPECT_EQ(ItemBuyEvents(), 0);
    EXPECT_EQ(HeaderText("Diamond/Count"), std::to_string(c.free + c.paidAfter));
    ASSERT_TRUE(StepUntilShown("PopupMessage/Panel/Message"));
    EXPECT_EQ(ui::driver::TextOf("PopupMessage/Panel/Message"), ShopManager::kRefusedMessage);
    ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
    Engine::Step();

    // Once the server answers again the same purchase goes through.
    platform::backend::Client().SetFailure("");
    // Five papers cost 5. The first case has 1 diamond left and skips this part; the second has
    // exactly 2 + 3, so the purchase passes and the server ends at 0.
    if (c.free + c.paidAfter >= 5) {
      ASSERT_TRUE(BuyAgain(2));
      Settle();
      EXPECT_EQ(Record().Coin, 5);
      EXPECT_EQ(ServerDiamonds(identity_), std::max(0, c.paidAfter - 5));
    }
    StartOver();
  }
}

// Both presses land on an enabled button before the answer is in, so the second has to be turned
// down by the shop itself. One life for 2 diamonds is the whole effect: 1 becomes 2 lives and 10
// becomes 8 diamonds.
TEST_F(ShopExchange, ASecondTapWhileTheServerAnswersIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.paid = 10}));
  ASSERT_TRUE(Buy("LifeItem", 1));
  ASSERT_TRUE(BuyAgain(1));
  EXPECT_TRUE(base::log::Contains("前の支払いの確認を待っています", base::log::Level::Info));
  Settle();
  EXPECT_EQ(Record().Stamina, 2);
  EXPECT_EQ(ServerDiamonds(identity_), 8);
  EXPECT_EQ(Purse()->DiamondCount, 8);

  // The block must end with the answer, so a third tap buys normally.
  ASSERT_TRUE(BuyAgain(1));
  Settle();
  EXPECT_EQ(Record().Stamina, 3);
  EXPECT_EQ(ServerDiamonds(identity_), 6);
  EXPECT_EQ(ItemBuyEvents(), 2);
}

// Granting must not depend on the shop's scene still being there. The ten papers cost 9, so the
// server keeps 11 of 20.
TEST_F(ShopExchange, AnAnswerAfterLeavingTheShopStillGrantsAndSaves) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.paid = 20}));
  ASSERT_TRUE(Buy("PaperItem", 3));
  ASSERT_TRUE(PressHeader("HomeButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  Settle();
  EXPECT_EQ(Record().Coin, 10);
  EXPECT_EQ(SavedRecord().Coin, 10);
  EXPECT_EQ(ServerDiamonds(identity_), 11);
}

// Checks an owned plan at two levels: its entry and button are disabled, and the action behind
// them refuses even when called directly.
TEST_F(ShopExchange, OwnedPlansShowSoAndAreRefusedWithoutCharging) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.free = 100, .adBlock = true}));
  EXPECT_FALSE(Interactable("Canvas/Items/AdBlockItem"));
  EXPECT_TRUE(ui::driver::IsShown("Canvas/Items/AdBlockItem/Owned"));
  EXPECT_EQ(ui::driver::TextOf("Canvas/Items/AdBlockItem/Owned"), "購入済み");
  EXPECT_TRUE(Interactable("Canvas/Items/SpecialPlanItem"));
  EXPECT_FALSE(ui::driver::IsShown("Canvas/Items/SpecialPlanItem/Owned"));
  EXPECT_FALSE(ui::driver::Press("Canvas/Items/AdBlockItem"));

  Shop()->SetItem(3);  // reached in code, as a stale entry would
  Engine::Step();
  EXPECT_FALSE(Interactable(std::string(kWindow) + "BuyButton1"));
  EXPECT_EQ(WindowText("BuyButton1/Label"), "購入済み");
  // Calls the action without the disabled button, so that the refusal rests on the shop's own
  // check of ownership.
  Shop()->ItemAction(1);
  EXPECT_EQ(Record().Diamond, 100);
  EXPECT_EQ(ItemBuyEvents(), 0);
}

// Buys the plan with an Exp already above what it would give, then tries it again from the window
// that is still open.
TEST_F(ShopExchange, TheAllUnlockPlanNeverLowersExpAndCannotBeBoughtTwiceFromTheOpenWindow) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.free = 400, .exp = 30}));
  // Changes a copy and swaps it in, so others holding the old master keep it unaltered. With 100
  // questions the unlock is worth exactly 20 levels, whatever the real list holds.
  auto twentyLevels = std::make_shared<GameMaster>(*SVC::MasterData()->MasterData);
  twentyLevels->QuestionList.resize(100);
  SVC::MasterData()->MasterData = twentyLevels;
  ASSERT_TRUE(Buy("SpecialPlanItem", 1));
  ASSERT_TRUE(StepUntilShown(std::string(kPopup) + "Ok"));
  EXPECT_FALSE(Contains(PopupText("Message"), "級になります")) << "the grade stays";
  ASSERT_TRUE(PressPopup("Ok"));
  EXPECT_EQ(Record().Exp, 30) << "above the unlock's 20, kept";
  // One charge of 180 from 400 leaves 220, and the same number is expected again after the
  // repeated attempts below.
  EXPECT_EQ(Record().Diamond, 220);
  Engine::Step();
  EXPECT_FALSE(Interactable("Canvas/Items/SpecialPlanItem"));
  EXPECT_FALSE(Interactable("Canvas/Items/AdBlockItem")) << "the plan removes ads too";
  EXPECT_TRUE(ui::driver::IsShown("Canvas/Items/AdBlockItem/Owned"));
  EXPECT_TRUE(ui::driver::IsShown("Canvas/Items/SpecialPlanItem/Owned"));

  EXPECT_FALSE(BuyAgain(1)) << "the window's button shows the plan owned";
  Shop()->ItemAction(1);
  EXPECT_EQ(Record().Diamond, 220);
  EXPECT_EQ(ItemBuyEvents(), 1);
}

// Calls the shop directly with combinations that the screen does not offer. Items 2 and 3 are
// refused for the second and third button, items 0 and 1 for buttons outside 1 to 3, and 4 and -1
// are not items.
TEST_F(ShopExchange, PairsTheShopDoesNotSellAreRefused) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.free = 500}));
  const std::pair<int, int> pairs[] = {{2, 2}, {2, 3}, {3, 2}, {3, 3}, {0, 0}, {0, 4}, {1, -1}, {4, 1}, {-1, 1}};
  for (const auto& [item, button] : pairs) {
    SCOPED_TRACE(std::to_string(item) + "-" + std::to_string(button));
    // Emptied for each pair, so that one warning cannot stand in for the next.
    base::log::Clear();
    Shop()->SetItem(item);
    Shop()->ItemAction(button);
    EXPECT_EQ(Record().Diamond, 500);
    EXPECT_EQ(Record().Stamina, 1);
    EXPECT_EQ(Record().Coin, 0);
    EXPECT_FALSE(Record().IsAdBlock || Record().IsAllUnlock);
    EXPECT_TRUE(base::log::Contains("ショップにない商品です", base::log::Level::Warning));
  }
  EXPECT_EQ(ItemBuyEvents(), 0);

  // Another number shows the lives' text and picture and keeps the labels it found.
  Shop()->SetItem(1);
  // Item 1 has just filled in the papers' labels. Lives' text next to papers' labels therefore
  // proves that an unknown number changes one and not the other.
  Shop()->SetItem(7);
  Engine::StepSeconds(0.2);
  EXPECT_EQ(WindowText("ItemText"), "試験に挑戦する際に1つ使用");
  EXPECT_EQ(WindowText("BuyButton3/Label"), "カンニング10個\n宝石9個");
  EXPECT_EQ(PictureOf(Shop()->_itemImage), "life");
}

// Checks first that the window starts hidden, so the later check really shows the effect of the
// close button.
TEST_F(ShopExchange, TheCloseButtonHidesTheWindow) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({}));
  EXPECT_FALSE(ui::driver::IsShown("Canvas/BuyWindow"));
  ASSERT_TRUE(ui::driver::Press("Canvas/Items/PaperItem"));
  EXPECT_TRUE(ui::driver::IsShown("Canvas/BuyWindow"));
  ASSERT_TRUE(ui::driver::Press(std::string(kWindow) + "Close"));
  EXPECT_FALSE(ui::driver::IsShown("Canvas/BuyWindow"));
}
