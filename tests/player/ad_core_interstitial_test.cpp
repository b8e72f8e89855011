/*
 * Drives the interstitial half of AdCore against a simulated ad network and checks when the
 * caller's end action runs: on the close of a shown ad, on a failed show, or inside
 * ShowInterstitial itself when there is no ad to show. Closes and show failures reach the handlers
 * through Deliver(), so the tests first change the network, then deliver, then look at counters
 * and the log. ConfigureNetwork before StartAdCore shapes the first load; after it, the later
 * shows and loads.
 */
#include <gmock/gmock.h>

#include "support/ad_fixture.h"

namespace ads = platform::ads;
namespace analytics = platform::analytics;
using engine::Engine;

namespace {

constexpr const char* kLoaded = "HandleAdLoaded event received";

using AdCoreInterstitial = AdFixture;

TEST_F(AdCoreInterstitial, LoadedAdRunsTheEndActionAfterItClosesAndRequestsTheNext) {
  auto core = StartAdCore();
  int ended = 0;
  core->ShowInterstitial("RetryExercises", [&] { ++ended; });
  ASSERT_EQ(analytics::SentEvents().size(), 1u);
  EXPECT_EQ(analytics::SentEvents()[0].name, "Interstitial");
  ASSERT_EQ(analytics::SentEvents()[0].parameters.size(), 1u);
  EXPECT_EQ(analytics::SentEvents()[0].parameters[0].first, "RetryExercises");
  EXPECT_EQ(analytics::SentEvents()[0].parameters[0].second, analytics::Value(true));
  EXPECT_TRUE(ads::Network::IsShowing());
  Deliver();
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(base::log::Contains("HandleAdOpened event received"));

  ads::Network::CloseVideo();
  Deliver();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(base::log::Contains("HandleAdClosed event received"));
  // A further delivery brings in the load event of the ad requested on close: one load from
  // StartAdCore plus this one makes 2.
  Deliver();
  EXPECT_EQ(LogCount(kLoaded), 2);

  core->ShowInterstitial("Home", [&] { ++ended; });
  EXPECT_TRUE(ads::Network::IsShowing()) << "the new interstitial is ready";
}

TEST_F(AdCoreInterstitial, WithoutALoadedAdTheEndActionRunsInTheSameCall) {
  ConfigureNetwork([](auto& s) { s.fill = false; });
  auto core = StartAdCore();
  EXPECT_TRUE(base::log::Contains("HandleFailedToReceiveAd event received with message: No fill."));
  int ended = 0;
  core->ShowInterstitial("Exercises", [&] { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(analytics::SentEvents().size(), 1u);
  core->ShowInterstitial("Exercises", nullptr);

  ConfigureNetwork([](auto& s) { s.fill = true; });
  // Three seconds would cover several of the one-second retries that the rewarded video makes, so
  // a retry here would find fill switched back on and raise the count.
  Engine::StepSeconds(3);
  Deliver();
  EXPECT_EQ(LogCount(kLoaded), 0) << "a failed interstitial load is not retried";
}

TEST_F(AdCoreInterstitial, AdFreePlayerSkipsTheAdAndItsEvent) {
  auto core = StartAdCore();
  // Set after the start, when an interstitial is already loaded, so the skip comes from the ad
  // block and not from a missing ad.
  SetAdBlock(true);
  int ended = 0;
  core->ShowInterstitial("Shop", [&] { ++ended; });
  core->ShowInterstitial("Shop", nullptr);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(ads::Network::IsShowing());
  EXPECT_TRUE(analytics::SentEvents().empty());
}

TEST_F(AdCoreInterstitial, NullEndActionShowsTheAdAndItsCloseRunsNothing) {
  auto core = StartAdCore();
  int ended = 0;
  core->ShowInterstitial("Exercises", [&] { ++ended; });
  ads::Network::CloseVideo();
  Deliver();
  // The second delivery lets the next ad load; without it the null call below would have nothing
  // to show.
  Deliver();
  ASSERT_EQ(ended, 1);

  core->ShowInterstitial("DebugViewInterstitial", nullptr);
  EXPECT_TRUE(ads::Network::IsShowing());
  ads::Network::CloseVideo();
  Deliver();
  // Still 1: the action passed to the first call is not run again by the second ad's close.
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(LogCount("HandleAdClosed event received"), 2);
}

TEST_F(AdCoreInterstitial, AdThatFailsToShowStillRunsTheEndActionAndRequestsTheNext) {
  auto core = StartAdCore();
  // The ad has loaded by now, so its show fails and not its load.
  ConfigureNetwork([](auto& s) { s.failToShow = true; });
  int ended = 0;
  core->ShowInterstitial("Home", [&] { ++ended; });
  // A failed show is reported as an event, so the action waits for the delivery, unlike the case
  // without a loaded ad.
  EXPECT_EQ(ended, 0);
  Deliver();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(base::log::Contains("HandleAdFailedToShow event received with message: The ad failed to show."));

  ConfigureNetwork([](auto& s) { s.failToShow = false; });
  Deliver();
  EXPECT_EQ(LogCount(kLoaded), 2);
  core->ShowInterstitial("Home", [&] { ++ended; });
  EXPECT_TRUE(ads::Network::IsShowing());
  // The second action waits for the close of its own ad.
  EXPECT_EQ(ended, 1);
}

}  // namespace
