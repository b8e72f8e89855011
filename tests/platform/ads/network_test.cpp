/*
 * Drives the ad network through loading, showing, rewarding and closing, and compares the events
 * that ads raise with the expected sequence. Events arrive on a thread other than the test's, so a
 * test calls Flush before it reads the recorder. The overlay belongs to the engine, and a frame is
 * stepped before it is expected to be gone. Network state and settings are static and shared by
 * all ads, which is why they are reset around each test. The last part covers where the ad unit
 * names come from.
 */
#include "platform/ads/network.h"

#include <gmock/gmock.h>
#include <stdlib.h>

#include <chrono>

#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/settings.h"
#include "support/ads_recorder.h"
#include "support/engine_fixture.h"

namespace ads = platform::ads;
using engine::Engine;
using ::testing::ElementsAre;

namespace {

// Resets the network after the engine fixture is up and before it goes down, so no ad on screen or
// changed setting leaks into the next test.
class AdsNetwork : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ads::Network::Reset();
  }
  void TearDown() override {
    ads::Network::Reset();
    EngineFixture::TearDown();
  }
  // Changes a copy of the current settings and hands it back, so fields the callback does not
  // touch keep their values. It takes a plain function pointer, so the lambdas passed in cannot
  // capture.
  static void Configure(void (*change)(ads::NetworkSettings&)) {
    auto settings = ads::Network::Configuration();
    change(settings);
    ads::Network::Configure(settings);
  }

  // Ads attached to the same recorder write into one list, so the order of events across several
  // ads can be checked too.
  AdsRecorder recorder;
};

TEST_F(AdsNetwork, LoadOutcomeArrivesOnTheNetworkThread) {
  ads::RewardedAd filled("unit-a");
  recorder.Attach(filled);
  filled.Load();
  ads::Network::Flush();
  EXPECT_TRUE(filled.IsLoaded());

  // Changed only after the first ad's load has been flushed, so that load still finds an ad and
  // the second does not.
  Configure([](auto& s) { s.fill = false; });
  ads::InterstitialAd empty("unit-b");
  recorder.Attach(empty);
  empty.Load();
  ads::Network::Flush();
  EXPECT_FALSE(empty.IsLoaded());

  EXPECT_THAT(recorder.Events(), ElementsAre("loaded", "failed to load: No fill."));
  // Handlers must expect to be called off the thread that created the ad.
  EXPECT_FALSE(recorder.AnyOnCreatingThread());
  EXPECT_NE(filled.Id(), empty.Id());
  EXPECT_EQ(empty.AdUnitId(), "unit-b");
}

TEST_F(AdsNetwork, FlushWaitsOutTheLoadLatency) {
  Configure([](auto& s) { s.loadLatencySeconds = 0.2; });
  ads::RewardedAd ad("unit");
  recorder.Attach(ad);
  const auto start = std::chrono::steady_clock::now();
  ad.Load();
  // Load returns at once; the ad becomes ready only when the latency has passed.
  EXPECT_FALSE(ad.IsLoaded());
  ads::Network::Flush();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  EXPECT_TRUE(ad.IsLoaded());
  EXPECT_THAT(recorder.Events(), ElementsAre("loaded"));
}

TEST_F(AdsNetwork, WatchedRewardedVideoEarnsThenClosesAndIsNoLongerLoaded) {
  ads::RewardedAd ad("unit");
  recorder.Attach(ad);
  ad.Load();
  ads::Network::Flush();
  ad.Show();
  // Showing uses up the loaded ad, so it has to be loaded again before another show.
  EXPECT_FALSE(ad.IsLoaded());
  EXPECT_TRUE(ads::Network::IsShowing());
  EXPECT_TRUE(ui::driver::IsShown(ads::AdOverlay::kObjectName));

  // Finishing grants the reward before it closes the ad, and returns true only while there is a
  // video to finish, as the second call below shows.
  EXPECT_TRUE(ads::Network::FinishVideo());
  ads::Network::Flush();
  Engine::Step();
  EXPECT_FALSE(ads::Network::IsShowing());
  EXPECT_FALSE(ui::driver::IsShown(ads::AdOverlay::kObjectName));
  EXPECT_FALSE(ads::Network::FinishVideo()) << "nothing left on screen";
  EXPECT_THAT(recorder.Events(), ElementsAre("loaded", "opening", "earned 1 Reward", "closed"));
}

TEST_F(AdsNetwork, VideoThatEarnedStaysOnScreenAndEarnsOnlyOnce) {
  ads::RewardedAd ad("unit");
  ads::InterstitialAd interstitial("unit-i");
  // Only the rewarded ad is attached, so the interstitial's own events do not appear in the lists
  // below.
  recorder.Attach(ad);
  interstitial.Load();
  ad.Load();
  ads::Network::Flush();
  interstitial.Show();
  EXPECT_FALSE(ads::Network::EarnReward()) << "an interstitial grants nothing";
  ads::Network::CloseVideo();

  ad.Show();
  EXPECT_TRUE(ads::Network::EarnReward());
  EXPECT_FALSE(ads::Network::EarnReward());
  EXPECT_TRUE(ads::Network::IsShowing());
  ads::Network::Flush();
  EXPECT_THAT(recorder.Events(), ElementsAre("loaded", "opening", "earned 1 Reward"));
  // The reward was already granted by EarnReward, so finishing now adds only the close.
  EXPECT_TRUE(ads::Network::FinishVideo());
  ads::Network::Flush();
  EXPECT_THAT(recorder.Events(), ElementsAre("loaded", "opening", "earned 1 Reward", "closed"));
}

TEST_F(AdsNetwork, ShowFailures) {
  ads::RewardedAd unloaded("unit");
  recorder.Attach(unloaded);
  // Nothing was loaded, so this show fails and gives the first of the events listed at the end.
  unloaded.Show();

  ads::InterstitialAd first("unit-i"), second("unit-i");
  recorder.Attach(first);
  recorder.Attach(second);
  first.Load();
  second.Load();
  ads::Network::Flush();
  first.Show();
  second.Show();  // one ad on screen at a time
  // A show refused because another ad is on screen keeps the loaded ad, so it can be tried again.
  EXPECT_TRUE(second.IsLoaded());
  ads::Network::CloseVideo();

  Configure([](auto& s) { s.failToShow = true; });
  second.Show();
  // A show that fails in the network itself does use up the loaded ad, unlike the refusal above.
  EXPECT_FALSE(second.IsLoaded());
  EXPECT_FALSE(ads::Network::IsShowing());
  ads::Network::Flush();

  EXPECT_THAT(recorder.Events(),
              ElementsAre(std::string("failed to show: ") + ads::Network::kNotReadyMessage, "loaded", "loaded",
                          "opening", std::string("failed to show: ") + ads::Network::kAlreadyShowingMessage, "closed",
                          std::string("failed to show: ") + ads::Network::kFailedToShowMessage));
}

TEST_F(AdsNetwork, DestroyedAdRaisesNothingButADroppedOneFinishesItsEvents) {
  // The delay keeps both loads pending when one ad is destroyed and the other goes out of scope.
  Configure([](auto& s) { s.loadLatencySeconds = 0.05; });
  ads::RewardedAd destroyed("unit");
  recorder.Attach(destroyed);
  destroyed.Load();
  destroyed.Destroy();
  // After Destroy, further calls on the ad are accepted but raise no event, not even a failure.
  destroyed.Load();
  destroyed.Show();
  {
    ads::RewardedAd dropped("unit");
    recorder.Attach(dropped);
    dropped.Load();
  }
  ads::Network::Flush();
  EXPECT_FALSE(destroyed.IsLoaded());
  // The single event comes from the dropped ad, whose pending load finishes although its object is
  // gone.
  EXPECT_THAT(recorder.Events(), ElementsAre("loaded"));
}

struct OverlayCase {
  bool rewarded;
  // Whether closing a rewarded ad after the countdown gives no reward. The interstitial case has
  // no reward either way.
  bool closeWithoutReward;
  std::vector<std::string> events;
};

class AdsOverlay : public AdsNetwork, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(AdsOverlay, CloseButtonAppearsAfterTheRealTimeCountdown) {
  const OverlayCase& c = GetParam();
  auto settings = ads::Network::Configuration();
  settings.countdownSeconds = 3;
  settings.closeWithoutReward = c.closeWithoutReward;
  ads::Network::Configure(settings);
  // With the time scale at 0, game time stands still, so a countdown tied to it would not move.
  engine::Time::SetTimeScale(0);  // the countdown runs in real time

  std::unique_ptr<ads::FullScreenAd> ad;
  if (c.rewarded) {
    auto rewarded = std::make_unique<ads::RewardedAd>("unit");
    // Attached before the move into the base pointer, while its type is still RewardedAd.
    recorder.Attach(*rewarded);
    ad = std::move(rewarded);
  } else {
    ad = std::make_unique<ads::InterstitialAd>("unit");
    recorder.Attach(*ad);
  }
  ad->Load();
  ads::Network::Flush();
  ad->Show();

  const std::string close = std::string(ads::AdOverlay::kObjectName) + "/Close";
  // One of the three seconds has passed, so 2 is shown. The later step brings the total to 3.1
  // seconds, just past the end.
  Engine::StepSeconds(1);
  EXPECT_EQ(ui::driver::TextOf(std::string(ads::AdOverlay::kObjectName) + "/Countdown"), "2");
  EXPECT_FALSE(ui::driver::IsShown(close));
  Engine::StepSeconds(2.1);
  EXPECT_FALSE(ui::driver::IsShown(std::string(ads::AdOverlay::kObjectName) + "/Countdown"));
  EXPECT_EQ(ui::driver::TextOf(std::string(ads::AdOverlay::kObjectName) + "/Title"), "広告");
  EXPECT_EQ(ui::driver::TextOf(close), "閉じる");
  ASSERT_TRUE(ui::driver::Press(close));
  ads::Network::Flush();
  Engine::Step();
  EXPECT_FALSE(ui::driver::IsShown(ads::AdOverlay::kObjectName));
  EXPECT_EQ(recorder.Events(), c.events);
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsOverlay,
                         ::testing::Values(OverlayCase{true, false, {"loaded", "opening", "earned 1 Reward", "closed"}},
                                           OverlayCase{true, true, {"loaded", "opening", "closed"}},
                                           OverlayCase{false, false, {"loaded", "opening", "closed"}}));

class AdsSettings : public ::testing::Test {
 protected:
  // The variables go first, so that the reset reads an environment without them and later tests
  // see the defaults.
  void TearDown() override {
    unsetenv("LEXIQUOR_REWARDED_AD_UNIT");
    unsetenv("LEXIQUOR_INTERSTITIAL_AD_UNIT");
    ads::Settings::ResetToEnvironment();
  }
};

TEST_F(AdsSettings, AdUnitsComeFromTheEnvironmentElseDefaults) {
  setenv("LEXIQUOR_REWARDED_AD_UNIT", "rewarded-from-env", 1);
  setenv("LEXIQUOR_INTERSTITIAL_AD_UNIT", "", 1);
  EXPECT_EQ(ads::Settings::Current().rewardedAdUnit, "rewarded-from-env");
  EXPECT_EQ(ads::Settings::Current().interstitialAdUnit, ads::Settings::kDefaultInterstitialAdUnit);

  ads::Settings chosen;
  chosen.interstitialAdUnit = "chosen";
  // Use replaces the settings as a whole. The rewarded unit therefore returns to the default held
  // by the new object, although its variable is still set.
  ads::Settings::Use(chosen);
  EXPECT_EQ(ads::Settings::Current().interstitialAdUnit, "chosen");
  EXPECT_EQ(ads::Settings::Current().rewardedAdUnit, ads::Settings::kDefaultRewardedAdUnit);
}

}  // namespace
