/*
 * Checks the hourly treasure chest, first through its pure time functions and then on the running
 * home screen. The screen tests save a record, launch at a chosen local time and read the chest's
 * button, glow and label while frames are stepped. The reward tests go on through the offer and
 * the video: a tap opens the offer, Ok starts the video, the ad network finishes or closes it, and
 * Deliver has to run before the game's record is checked. The hour counts from the stored
 * TreasureBonusGetTime.
 */
#include "home/rewards/bonus_treasure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "home/rewards/login_date.h"
#include "support/home_rewards_fixture.h"
#include "support/playing_sounds.h"
#include "support/sent_events.h"

namespace ads = platform::ads;
using base::DateTime;
using engine::Engine;

namespace {

constexpr const char* kOffer = "CMを見て\nカンニングペーパー1枚を\n獲得する?";

class BonusTreasureTest : public HomeRewardsFixture {
 protected:
  // Home with a player who already took today's login bonus and collected the chest at `got`.
  void LaunchCollectedAt(DateTime got, DateTime now) {
    SaveRecord([got, now](PlayerDataEntity& r) {
      // Marking today's login bonus as taken keeps its popup from opening over the chest.
      r.LastLoginDate = login_date::ToShortDate(now);
      r.TreasureBonusGetTime = got;
      r.Coin = 2;
    });
    ASSERT_NO_FATAL_FAILURE(LaunchAt(now));
  }
  static bool ChestReady() {
    auto chest = ui::driver::Find(kChest);
    return chest && chest->GetComponent<ui::Button>()->interactable;
  }
  static std::string Label() { return ui::driver::TextOf(kChestLabel); }
  // The seconds a countdown label shows, or -1 for any other text.
  static int SecondsShown() {
    // sscanf must fill both numbers, so the ready label gives -1 while "あと59分58秒" gives 59 * 60 +
    // 58 = 3598. Hours never appear in the label, so they are missing from this value too.
    int minutes = -1, seconds = -1;
    if (std::sscanf(Label().c_str(), "あと%d分%d秒", &minutes, &seconds) != 2) return -1;
    return minutes * 60 + seconds;
  }
  static bool OfferShown() {
    // The offer opens some frames after the tap, so up to five are stepped before its text is
    // compared.
    for (int i = 0; i < 5 && !ui::driver::IsShown(std::string(kMessage) + "Message"); ++i) Engine::Step();
    return ui::driver::TextOf(std::string(kMessage) + "Message") == kOffer;
  }
};

using BonusTreasureState = BonusTreasureTest;
using BonusTreasureReward = BonusTreasureTest;

}  // namespace

TEST(BonusTreasureCountdown, ShowsTheMinutesAndSecondsPartsLeftWithoutLeadingZerosOrHours) {
  const DateTime got(2026, 3, 5, 10, 0, 0);
  struct Case {
    DateTime now;
    const char* text;
  };
  // The time left is the collection plus one hour minus now. At 10:54:57 that is 5 min 3 s, and at
  // 10:00:01.5 it is 59 min 58.5 s, whose half second is dropped.
  const Case cases[] = {
      {DateTime(2026, 3, 5, 10, 0, 1), "あと59分59秒"},
      {DateTime(2026, 3, 5, 10, 0, 1, 500), "あと59分58秒"},  // parts are cut, not rounded
      {DateTime(2026, 3, 5, 10, 54, 57), "あと5分3秒"},
      {DateTime(2026, 3, 5, 10, 59, 59, 999), "あと0分0秒"},
      {DateTime(2026, 3, 5, 8, 30, 0), "あと30分0秒"},  // clock set back: 2 h 30 min left
  };
  for (const auto& c : cases) EXPECT_EQ(BonusTreasure::CountdownText(got, c.now), c.text) << c.now.ToRecordText();
  EXPECT_TRUE(BonusTreasure::IsCooling(got, DateTime(2026, 3, 5, 10, 59, 59, 999)));
  // The hour's end is exclusive: exactly 11:00:00 no longer cools, one millisecond earlier still
  // does.
  EXPECT_FALSE(BonusTreasure::IsCooling(got, DateTime(2026, 3, 5, 11, 0, 0)));
  EXPECT_TRUE(BonusTreasure::IsCooling(got, DateTime(2026, 3, 5, 8, 0, 0))) << "clock set back";
  // With both times at the minimum, plain arithmetic would find a full hour left, so a chest never
  // collected needs its own answer.
  EXPECT_FALSE(BonusTreasure::IsCooling(DateTime::MinValue(), DateTime::MinValue())) << "never collected";
}

TEST_F(BonusTreasureState, NeverCollectedIsReadyAtOnce) {
  SaveRecord([](PlayerDataEntity& r) { r.LastLoginDate = "2026/03/05"; });
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5, 10)));
  EXPECT_EQ(Label(), "宝箱");
  EXPECT_TRUE(ChestReady());
  EXPECT_TRUE(ui::driver::IsShown(kChestGlow));
}

TEST_F(BonusTreasureState, CountsDownOnceASecondAndIsReadyAtTheFirstPassFromTheHour) {
  const DateTime got = Local(2026, 3, 5, 10);
  ASSERT_NO_FATAL_FAILURE(LaunchCollectedAt(got, Local(2026, 3, 5, 10, 0, 1)));
  EXPECT_FALSE(ChestReady());
  EXPECT_FALSE(ui::driver::IsShown(kChestGlow));
  // 3599 seconds are left at the launch time; the lower limit allows for the clock running on
  // while the game starts.
  EXPECT_GT(SecondsShown(), 3590);

  // Two seconds frame by frame: the label changes once a second, by one second.
  int changes = 0, shown = SecondsShown();
  // 120 frames make two seconds, at 60 frames a second.
  for (int frame = 0; frame < 120; ++frame) {
    Engine::Step();
    if (SecondsShown() != shown) {
      ++changes;
      EXPECT_EQ(SecondsShown(), shown - 1);
      shown = SecondsShown();
    }
  }
  EXPECT_EQ(changes, 2);

  // Across the hour: cooling before 11:00:00, ready at the first pass from it.
  SetLocalNow(Local(2026, 3, 5, 10, 59, 58));
  bool ready = false;
  // 240 frames are four seconds, enough to go from 10:59:58 past the hour and the next
  // once-a-second pass.
  for (int frame = 0; frame < 240 && !ready; ++frame) {
    Engine::Step();
    // The clock is read after the step, so it belongs to the same frame as the chest's state.
    const bool beforeHour = DateTime::Now() < Local(2026, 3, 5, 11);
    ready = ChestReady();
    if (beforeHour) {
      EXPECT_FALSE(ready);
      // SecondsShown gives -1 for other texts, so this also proves that the label is still a
      // countdown.
      EXPECT_GE(SecondsShown(), 0);
    }
  }
  ASSERT_TRUE(ready);
  EXPECT_LT(DateTime::Now(), Local(2026, 3, 5, 11, 0, 1)) << "within a second of the hour";
  EXPECT_EQ(Label(), "宝箱");
  EXPECT_TRUE(ui::driver::IsShown(kChestGlow));
}

TEST_F(BonusTreasureState, AClockSetBackBeforeTheCollectionKeepsItCoolingUntilAnHourAfterIt) {
  const DateTime got = Local(2026, 3, 5, 10);
  ASSERT_NO_FATAL_FAILURE(LaunchCollectedAt(got, Local(2026, 3, 5, 8, 30)));
  EXPECT_FALSE(ChestReady());
  // At 8:30 there are 2 h 30 min left, and the time spent launching brings the minutes part down
  // to 29. The rfind from position 0 tests for a prefix, since the exact second is not fixed.
  EXPECT_EQ(Label().rfind("あと29分", 0), 0u) << Label() << ": the hours are not shown";

  SetLocalNow(Local(2026, 3, 5, 10, 59, 50));
  Engine::StepSeconds(2);
  EXPECT_FALSE(ChestReady());
  SetLocalNow(Local(2026, 3, 5, 11, 0, 5));
  // The chest is refreshed once a second, so a changed clock shows only after the next pass; 1.1
  // seconds is sure to include one.
  Engine::StepSeconds(1.1);
  EXPECT_TRUE(ChestReady()) << "moving the clock on makes it ready";
}

TEST_F(BonusTreasureReward, AWatchedVideoGivesOnePaperAndStartsTheHour) {
  SaveRecord([](PlayerDataEntity& r) {
    r.LastLoginDate = "2026/03/05";
    r.Coin = 2;
  });
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5, 10)));

  // Declining changes nothing.
  ASSERT_TRUE(ui::driver::Press(kChest));
  ASSERT_TRUE(OfferShown());
  ASSERT_TRUE(ui::driver::Press(std::string(kMessage) + "Close"));
  Engine::Step();
  EXPECT_FALSE(ads::Network::IsShowing());
  EXPECT_TRUE(ChestReady());

  // A video closed before its end grants nothing and leaves the chest ready.
  ASSERT_TRUE(ui::driver::Press(kChest));
  ASSERT_TRUE(OfferShown());
  ASSERT_TRUE(TapMessageOk());
  // The count is 1 although two offers were opened: the declined one sent no event.
  EXPECT_EQ(EventCount("AdVideo", "BonusTreasure"), 1);
  ASSERT_TRUE(ads::Network::CloseVideo());
  Deliver();
  EXPECT_EQ(Record().Coin, 2);
  EXPECT_TRUE(ChestReady());

  Engine::StepSeconds(2);  // the next video is asked for
  Deliver();               // and its load reaches the game
  ASSERT_TRUE(ui::driver::Press(kChest));
  ASSERT_TRUE(OfferShown());
  ASSERT_TRUE(TapMessageOk());
  ASSERT_TRUE(ads::Network::FinishVideo());
  Deliver();
  // Read straight after the delivery, before another step here moves the clock, so that it can be
  // compared with the stored time.
  const DateTime collected = DateTime::Now();
  EXPECT_EQ(Record().Coin, 3);
  EXPECT_EQ(SavedRecord().Coin, 3);
  EXPECT_EQ(SavedRecord().TreasureBonusGetTime.ToRecordText(), collected.ToRecordText());
  EXPECT_EQ(ui::driver::TextOf("PlayerCore/Header/Paper/Count"), "3");
  EXPECT_EQ(PlayingMusic(), "main");
  EXPECT_FALSE(ChestReady());
  EXPECT_FALSE(ui::driver::IsShown(kChestGlow));
  Engine::Step();
  EXPECT_TRUE(ui::driver::IsShown(kOverlay));
  EXPECT_EQ(ui::driver::TextOf(std::string(kOverlay) + "/Title"), "ボーナス報酬");
  EXPECT_EQ(ui::driver::TextOf(std::string(kOverlay) + "/ItemName"), "カンニングペーパー1枚");
  Engine::StepSeconds(1);
  // The label reads 59 minutes 59 seconds, which is 59 * 60 + 59.
  EXPECT_EQ(SecondsShown(), 3599) << "an hour from the collection";
}

// Two taps before a frame is stepped leave two offers waiting. The first video grants the paper
// and starts the hour; the second offer can still be accepted and its video still plays to the
// end, but the chest is cooling by then, so the count stays at 3 and the collection time stays as
// it was.
TEST_F(BonusTreasureReward, ASecondOfferOpenedByAQuickSecondTapNeverGrantsTwice) {
  SaveRecord([](PlayerDataEntity& r) {
    r.LastLoginDate = "2026/03/05";
    r.Coin = 2;
  });
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5, 10)));
  ASSERT_TRUE(ui::driver::Press(kChest));
  ASSERT_TRUE(ui::driver::Press(kChest)) << "the offer is not open yet";
  ASSERT_TRUE(OfferShown());

  ASSERT_TRUE(TapMessageOk());
  ASSERT_TRUE(ads::Network::FinishVideo());
  Deliver();
  ASSERT_EQ(Record().Coin, 3);
  const DateTime collected = Record().TreasureBonusGetTime;
  // Clears the first reward's announcement, so the overlay check at the end can only find one from
  // the second video.
  DismissAnnouncements();

  Engine::StepSeconds(2);  // the next video is asked for
  Deliver();               // and its load reaches the game
  ASSERT_TRUE(ui::driver::IsShown(std::string(kMessage) + "Ok")) << "the second offer is still open";
  ASSERT_TRUE(TapMessageOk());
  // Two events show that the second video was really started, so the unchanged paper count is not
  // due to a refused offer.
  EXPECT_EQ(EventCount("AdVideo", "BonusTreasure"), 2);
  ASSERT_TRUE(ads::Network::FinishVideo());
  Deliver();
  EXPECT_EQ(Record().Coin, 3);
  EXPECT_EQ(SavedRecord().Coin, 3);
  EXPECT_EQ(Record().TreasureBonusGetTime, collected) << "the hour is not restarted";
  EXPECT_EQ(PlayingMusic(), "main");
  EXPECT_FALSE(ui::driver::IsShown(kOverlay));
}
