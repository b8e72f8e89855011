/*
 * Tests the header's ads: the life button's rewarded video and the interstitial shown at a scene
 * load once five practice results are counted. Ads run against ads::Network, where a test ends the
 * ad itself with FinishVideo and then calls Deliver before it checks the outcome. Each path is
 * also taken where no ad can be shown: without views left, with ad block on, and with the ad
 * manager destroyed. Rewards and end actions are checked both before and after the ad closes,
 * since their order matters.
 */
#include <gtest/gtest.h>

#include "base/log/log.h"
#include "support/player_core_fixture.h"
#include "support/sent_events.h"

namespace ads = platform::ads;
using engine::Engine;

namespace {

constexpr const char* kLifeByVideo = "CMを視聴して\nライフを1つ獲得しますか？";

class PlayerCoreAds : public PlayerCoreFixture {
 protected:
  // A ready video is a precondition of the tests: without one, accepting the offer could fail for
  // a reason they do not test.
  void SetUp() override {
    PlayerCoreFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_TRUE(AdCore::Instance()->IsVideoReady());
  }
  // Presses a header button and waits for the message it opens.
  static std::string OfferFrom(const std::string& button) {
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void; a
    // failed press still goes on to read the message.
    EXPECT_TRUE(PressHeader(button));
    Engine::StepFrames(2);
    return ui::driver::TextOf("PopupMessage/Panel/Message");
  }
};

TEST_F(PlayerCoreAds, LifeButtonGrantsOneLifeForAWatchedVideoAndNothingForAClosedOffer) {
  Record().Stamina = 1;
  // Views left for the video offer. Closing the offer must leave the 4 untouched, and the one
  // finished video lowers it to 3.
  Record().DiaryAdCount = 4;

  EXPECT_EQ(OfferFrom("Life/PlusButton"), kLifeByVideo);
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Close"));
  Engine::Step();
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
  EXPECT_FALSE(ads::Network::IsShowing());
  EXPECT_EQ(EventCount("AdVideo", "HeaderLifeCharge"), 0);

  EXPECT_EQ(OfferFrom("Life/PlusButton"), kLifeByVideo);
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
  EXPECT_TRUE(ads::Network::IsShowing());
  EXPECT_EQ(EventCount("AdVideo", "HeaderLifeCharge"), 1);
  EXPECT_FLOAT_EQ(Record().Stamina, 1) << "nothing until the reward is earned";

  // Finishing the video earns the reward: one life more and one view less, in the live record, in
  // the save and on the header.
  ASSERT_TRUE(ads::Network::FinishVideo());
  Deliver();
  EXPECT_FLOAT_EQ(Record().Stamina, 2);
  EXPECT_EQ(Record().DiaryAdCount, 3);
  EXPECT_FLOAT_EQ(SavedRecord().Stamina, 2);
  EXPECT_EQ(SavedRecord().DiaryAdCount, 3);
  EXPECT_EQ(HeaderText("Life/Count"), "2");
}

TEST_F(PlayerCoreAds, WithoutViewsLeftTheLifeButtonOffersTheShopAsThePaperButtonDoes) {
  struct Case {
    const char* button;
    const char* offer;
  };
  const Case cases[] = {{"Life/PlusButton", "ライフを購入しますか？"},
                        {"Paper/PlusButton", "カンニングペーパーを\n購入しますか？"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Set again for each case. With 0 views the life button turns from the video offer to the shop
    // offer.
    Record().DiaryAdCount = 0;
    EXPECT_EQ(OfferFrom(c.button), c.offer);
    ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
    ASSERT_TRUE(StepUntilScene("Shop"));
    EXPECT_FALSE(ads::Network::IsShowing());
    // Back to the home screen so that the next case starts from the same place.
    ASSERT_NO_FATAL_FAILURE(Go(Scenes::Home));
  }
  EXPECT_EQ(EventCount("AdVideo", "HeaderLifeCharge"), 0);
}

TEST_F(PlayerCoreAds, InterstitialAtTheFirstSceneLoadAfterEveryFifthPracticeResult) {
  auto header = Header();
  // One below the limit: the scene load neither shows an ad nor changes the counter.
  header->ExercisesCount = 4;
  ASSERT_NO_FATAL_FAILURE(Go(Scenes::Shop));
  EXPECT_EQ(EventCount("Interstitial", "Exercises"), 0) << "four results show none";
  EXPECT_EQ(header->ExercisesCount, 4);

  header->ExercisesCount += 1;
  ASSERT_NO_FATAL_FAILURE(Go(Scenes::Home));
  EXPECT_EQ(EventCount("Interstitial", "Exercises"), 1);
  // The counter is already 0 while the ad is still open, so a further scene load cannot show a
  // second one for the same results.
  EXPECT_EQ(header->ExercisesCount, 0);
  EXPECT_TRUE(ads::Network::IsShowing());
  EXPECT_EQ(LogCount("5回演習を行いました"), 0) << "the end action waits for the ad to close";
  ASSERT_TRUE(ads::Network::FinishVideo());
  Deliver();
  EXPECT_EQ(LogCount("5回演習を行いました"), 1);

  ASSERT_NO_FATAL_FAILURE(Go(Scenes::Shop));
  EXPECT_EQ(EventCount("Interstitial", "Exercises"), 1) << "the counter starts again from 0";

  // The counter goes back to 0 and not to the remainder of 2.
  header->ExercisesCount = 7;  // more than five also shows one
  ASSERT_NO_FATAL_FAILURE(Go(Scenes::Home));
  EXPECT_EQ(EventCount("Interstitial", "Exercises"), 2);
  EXPECT_EQ(header->ExercisesCount, 0);
}

TEST_F(PlayerCoreAds, AdFreePlayerSkipsTheInterstitialButTheCounterStillStartsAgain) {
  // With ad block on, the end action has no ad to wait for and has run by the time the scene is
  // loaded.
  SetAdBlock(true);
  Header()->ExercisesCount = 5;
  ASSERT_NO_FATAL_FAILURE(Go(Scenes::Shop));
  EXPECT_EQ(EventCount("Interstitial", "Exercises"), 0);
  EXPECT_FALSE(ads::Network::IsShowing());
  EXPECT_EQ(Header()->ExercisesCount, 0);
  EXPECT_EQ(LogCount("5回演習を行いました"), 1);
}

TEST_F(PlayerCoreAds, WithoutTheAdManagerNoLifeIsGrantedAndTheCounterStillEnds) {
  // The manager is destroyed through its owner, and a frame is run before the check that the
  // instance is gone.
  engine::Destroy(AdCore::Instance()->Owner());
  Engine::Step();
  ASSERT_FALSE(AdCore::Instance());
  Record().Stamina = 1;
  EXPECT_EQ(OfferFrom("Life/PlusButton"), kLifeByVideo);
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
  // Two seconds give a late grant time to show up; the life count must still be 1.
  Engine::StepSeconds(2);
  EXPECT_FLOAT_EQ(Record().Stamina, 1);

  Header()->ExercisesCount = 5;
  ASSERT_NO_FATAL_FAILURE(Go(Scenes::Shop));
  EXPECT_EQ(Header()->ExercisesCount, 0);
  EXPECT_EQ(LogCount("5回演習を行いました"), 1);
}

#ifdef LEXIQUOR_DEVELOPER_BUILD
TEST_F(PlayerCoreAds, DeveloperButtonsShowInterstitials) {
  ASSERT_TRUE(PressHeader("DebugVideoButton"));
  EXPECT_EQ(EventCount("Interstitial", "DebugViewVideo"), 1) << "the video button shows an interstitial too";
  // The first ad is finished and delivered before the second button is pressed, so each press
  // starts with no ad open.
  ASSERT_TRUE(ads::Network::FinishVideo());
  Deliver();
  ASSERT_TRUE(PressHeader("DebugInterstitialButton"));
  EXPECT_EQ(EventCount("Interstitial", "DebugViewInterstitial"), 1);
}
#endif

}  // namespace
