/*
 * Drives the popup that exchanges ten papers for one life, from the press on its buy button to the
 * record, the save, the header, the analytics event and the item effect. Stamina holds the lives
 * and Coin the papers. The fixture enters the popup with a chosen number of papers, and the two
 * tests cover enough papers and one too few. Events are cleared after entering, so counts start at
 * 0 for the exchange itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/log/log.h"
#include "platform/analytics/analytics.h"
#include "support/home_fixture.h"

using engine::Engine;
using ui::driver::Find;
using ui::driver::IsShown;
using ui::driver::Press;
using ui::driver::TextOf;

namespace {

constexpr const char* kBuy = "PopupPaperChange/Panel/BuyButton";
// Ends in a slash so that a child's name can be appended directly.
constexpr const char* kEffect = "ItemEffectCanvas/ItemEffect/Overlay/";

class PaperChange : public HomeFixture {
 protected:
  // The record is saved before the boot that loads it. A failed ASSERT leaves only this helper, so
  // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  void EnterWithPapers(int papers) {
    SaveProgress({.stamina = 2, .coin = papers});
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_TRUE(Press("Canvas/PaperChangeButton"));
    ASSERT_TRUE(StepUntilShown("PopupPaperChange"));
    platform::analytics::Clear();
  }
  // Loads through a service of its own, so the result comes from the save and not from the running
  // game's record. It returns a copy because that service ends with the function.
  static PlayerDataEntity SavedRecord() {
    PlayerDataService saved;
    saved.LoadPlayerData();
    return *saved.Main;
  }
  // An event counts only if LifeConversion = true is its sole parameter; an extra parameter would
  // make the count fall short.
  static int LifeConversions() {
    int sent = 0;
    for (const auto& event : platform::analytics::SentEvents())
      if (event.name == "CheatPaper" && event.parameters.size() == 1 &&
          event.parameters[0] == platform::analytics::Parameters::value_type{"LifeConversion", true})
        ++sent;
    return sent;
  }
};

TEST_F(PaperChange, TenPapersBecomeOneLifeAnnouncedAndTheExchangeCanBeRepeated) {
  ASSERT_NO_FATAL_FAILURE(EnterWithPapers(20));
  // Twenty papers pay for exactly two rounds: round 1 leaves 10 papers and 3 lives, round 2 leaves
  // 0 papers and 4 lives.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("exchange " + std::to_string(round));
    // Cleared in each round, so the end message found below cannot be left over from the first
    // effect.
    base::log::Clear();
    ASSERT_TRUE(Press(kBuy));
    EXPECT_FLOAT_EQ(Record().Stamina, 2.0f + round);
    EXPECT_EQ(Record().Coin, 20 - 10 * round);
    EXPECT_EQ(SavedRecord().Coin, 20 - 10 * round) << "saved at once";
    EXPECT_EQ(TextOf("PlayerCore/Header/Paper/Count"), std::to_string(20 - 10 * round));
    EXPECT_EQ(TextOf("PlayerCore/Header/Life/Count"), std::to_string(2 + round));
    EXPECT_EQ(LifeConversions(), round);

    Engine::StepSeconds(0.5);
    ASSERT_TRUE(IsShown(std::string(kEffect) + "ItemName")) << "the item-get effect shows above the popup";
    EXPECT_EQ(TextOf(std::string(kEffect) + "ItemName"), "ライフ1個");
    EXPECT_EQ(TextOf(std::string(kEffect) + "Title"), "アイテム獲得");
    // A tap on the overlay dismisses the effect; its end message is looked for a second later.
    ASSERT_TRUE(Press("ItemEffectCanvas/ItemEffect/Overlay"));
    Engine::StepSeconds(1);
    EXPECT_TRUE(base::log::Contains("演出終了"));
    EXPECT_TRUE(IsShown("PopupPaperChange")) << "the exchange popup stays open";
  }
  EXPECT_FALSE(Find("PopupMessage"));
}

TEST_F(PaperChange, NinePapersOnlyOfferTheShop) {
  ASSERT_NO_FATAL_FAILURE(EnterWithPapers(9));
  ASSERT_TRUE(Press(kBuy));
  ASSERT_TRUE(StepUntilShown("PopupMessage"));
  EXPECT_EQ(TextOf("PopupMessage/Panel/Message"), "カンニングペーパーが足りません\nショップへ行きますか？");
  EXPECT_EQ(Record().Coin, 9);
  EXPECT_FLOAT_EQ(Record().Stamina, 2.0f);
  EXPECT_EQ(LifeConversions(), 0);

  ASSERT_TRUE(Press("PopupMessage/Panel/Close"));
  Engine::StepFrames(2);
  EXPECT_FALSE(Find("PopupMessage"));
  EXPECT_TRUE(IsShown("PopupPaperChange")) << "closing the offer only closes it";

  // Pressing buy again shows that closing the offer left the exchange usable, and this time the
  // offer is accepted.
  ASSERT_TRUE(Press(kBuy));
  ASSERT_TRUE(PressWhenShown("PopupMessage/Panel/Ok"));
  Engine::Step();
  EXPECT_FALSE(Find("PopupPaperChange")) << "the exchange popup goes with the offer";
  ASSERT_TRUE(StepUntilScene("Shop"));
  EXPECT_EQ(Record().Coin, 9);
}

}  // namespace
