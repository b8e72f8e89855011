/*
 * Exercises the rewarded-video half of AdCore: a present is granted by the reward event, at once
 * for an ad-free player, or by the OK of a notice when no video is ready. The simulated network
 * works on its own thread; Flush() lets it finish and an engine step then runs the handlers, so
 * tests that call the two separately can tell arrival from handling. Reloads, load retries and the
 * notice wait about a second, which is why many tests step just short of that time and then just
 * past it.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/ui/driver.h"
#include "frame/sound/sound_manager.h"
#include "support/ad_fixture.h"

namespace ads = platform::ads;
namespace analytics = platform::analytics;
using engine::Engine;
using ::testing::ElementsAre;

namespace {

constexpr const char* kNotice =
    "今は再生可能な広告動画はありませんが、\n広告を見ていただいた時と同じプレゼントをさせていただきます。";
constexpr const char* kLoaded = "HandleRewardedAdLoaded event received";
constexpr const char* kClosed = "HandleRewardedAdClosed event received";

class AdCoreVideo : public AdFixture {
 protected:
  // A present that counts how often it was granted.
  std::function<void()> Present(int& granted) {
    // Holds the counter by reference, so the counter must outlive the AdCore call that keeps this
    // function for later frames.
    return [&granted] { ++granted; };
  }

  // Everything the log holds from the ad manager's rewarded-video handlers, in order.
  static std::vector<std::string> VideoLog() {
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test; interstitial lines begin with "HandleAd" and are left out.
    for (const auto& entry : base::log::Entries())
      if (entry.text.rfind("HandleRewardedAd", 0) == 0) lines.push_back(entry.text);
    return lines;
  }
};

TEST_F(AdCoreVideo, FirstFrameRequestsBothAdsAndADuplicateLosesOnlyItsComponent) {
  auto core = engine::GameObject::Create("AdCore")->AddComponent<AdCore>();
  auto other = engine::GameObject::Create("Other");
  auto duplicate = other->AddComponent<AdCore>();
  EXPECT_FALSE(core->IsVideoReady());
  Engine::Step();
  // The first step sends the requests and the flush completes them, yet the log count stays 0
  // until the next step runs the handlers.
  ads::Network::Flush();
  EXPECT_EQ(LogCount(kLoaded), 0) << "handlers run on the main loop, not on the network's thread";
  Engine::Step();

  EXPECT_TRUE(core->IsVideoReady());
  EXPECT_EQ(LogCount(kLoaded), 1);
  EXPECT_EQ(LogCount("HandleAdLoaded event received"), 1);
  EXPECT_FALSE(duplicate.Alive());
  EXPECT_TRUE(other.Alive());
  EXPECT_EQ(core->Owner()->SceneName(), "DontDestroyOnLoad");
  EXPECT_EQ(AdCore::Instance(), core);
}

TEST_F(AdCoreVideo, AdFreePlayerGetsThePresentAtOnceWithoutAnEvent) {
  auto core = StartAdCore();
  SetAdBlock(true);
  int granted = 0;
  core->ShowVideo("LoginBonus", Present(granted));
  // Granted inside the call, with no step or delivery in between.
  EXPECT_EQ(granted, 1);
  core->ShowVideo("LoginBonus", nullptr);
  EXPECT_FALSE(ads::Network::IsShowing());
  EXPECT_TRUE(analytics::SentEvents().empty());
  EXPECT_TRUE(core->IsVideoReady()) << "the loaded video is kept for later";
}

TEST_F(AdCoreVideo, WatchedVideoGrantsThePresentOnTheMainLoopThenReloads) {
  auto sound = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
  auto core = StartAdCore();
  sound->PlayBgm("main");
  ASSERT_TRUE(sound->IsBgmPlaying());

  int granted = 0;
  std::thread::id grantedOn;
  // The thread is recorded too, since a grant from the network's thread would raise the counter
  // just the same.
  core->ShowVideo("HeaderLifeCharge", [&] {
    ++granted;
    grantedOn = std::this_thread::get_id();
  });
  ASSERT_EQ(analytics::SentEvents().size(), 1u);
  EXPECT_EQ(analytics::SentEvents()[0].name, "AdVideo");
  ASSERT_EQ(analytics::SentEvents()[0].parameters.size(), 1u);
  EXPECT_EQ(analytics::SentEvents()[0].parameters[0].first, "HeaderLifeCharge");
  EXPECT_EQ(analytics::SentEvents()[0].parameters[0].second, analytics::Value(true));
  EXPECT_FALSE(sound->IsBgmPlaying());
  EXPECT_TRUE(ads::Network::IsShowing());
  EXPECT_FALSE(core->IsVideoReady());

  ads::Network::FinishVideo();
  ads::Network::Flush();
  EXPECT_EQ(granted, 0);
  // One step handles both the reward and the close that FinishVideo raises, in that order, as the
  // log below shows.
  Engine::Step();
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(grantedOn, std::this_thread::get_id());
  EXPECT_THAT(VideoLog(), ElementsAre(kLoaded, "HandleRewardedAdOpening event received",
                                      "HandleRewardedAdRewarded event received for 1 Reward", kClosed));
  EXPECT_FALSE(sound->IsBgmPlaying()) << "the present restarts the music when it wants it";

  // The reload is due one second after the events: 0.9 s is too early, 0.9 + 0.2 = 1.1 s is past
  // it. The flush rules out a request that is merely still under way.
  Engine::StepSeconds(0.9);
  ads::Network::Flush();
  EXPECT_FALSE(core->IsVideoReady());
  Engine::StepSeconds(0.2);
  Deliver();
  EXPECT_TRUE(core->IsVideoReady());
  EXPECT_EQ(LogCount(kLoaded), 2) << "earned and closed restart one reload";
  EXPECT_EQ(granted, 1);
}

TEST_F(AdCoreVideo, NoVideoPromisesThePresentOnceAfterASecond) {
  ConfigureNetwork([](auto& s) { s.fill = false; });
  auto core = StartAdCore();
  int granted = 0;
  core->ShowVideo("ExamChallenge", Present(granted));
  EXPECT_EQ(analytics::SentEvents().size(), 1u);
  // The notice has the same one-second delay: absent at 0.9 s, due by 1.1 s, with two more frames
  // for the popup to appear.
  Engine::StepSeconds(0.9);
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
  Engine::StepSeconds(0.2);
  Engine::StepFrames(2);
  ASSERT_TRUE(ui::driver::IsShown("PopupMessage"));
  EXPECT_EQ(ui::driver::TextOf("PopupMessage/Panel/Message"), kNotice);
  EXPECT_EQ(granted, 0);
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
  // The press itself grants the present; the popup needs one more step to go away.
  EXPECT_EQ(granted, 1);
  Engine::Step();
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));

  // Called directly, it brings up the notice without the one-second wait. The first OK used up the
  // present, so this one has nothing left to grant and the count stays 1.
  core->DelayPlay();  // a second notice without a new ShowVideo
  Engine::StepFrames(2);
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
  EXPECT_EQ(granted, 1);
}

TEST_F(AdCoreVideo, SecondShowVideoBeforeTheFirstIsWatchedKeepsOnlyTheSecondPresent) {
  auto core = StartAdCore();
  int first = 0, second = 0;
  core->ShowVideo("ExamTimeBoost", Present(first));
  core->ShowVideo("BattleChallenge", Present(second));  // the video is on screen: a notice follows
  // The reward belongs to the first video but grants the present stored last, so first stays 0 and
  // second becomes 1.
  ads::Network::FinishVideo();
  Deliver();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // The notice scheduled by the second call still appears, although its present went out with the
  // reward.
  Engine::StepSeconds(1.1);
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
  EXPECT_EQ(first + second, 1) << "the notice's present was already granted";
}

TEST_F(AdCoreVideo, VideoClosedOrFailingBeforeTheRewardGrantsNothingAndReloads) {
  auto sound = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
  auto core = StartAdCore();
  sound->PlayBgm("main");
  int lost = 0, watched = 0;
  core->ShowVideo("BonusTreasure", Present(lost));
  // CloseVideo ends the video without a reward, whereas FinishVideo raises the reward and then the
  // close.
  ads::Network::CloseVideo();
  Deliver();
  EXPECT_EQ(lost, 0);
  EXPECT_FALSE(sound->IsBgmPlaying());
  EXPECT_EQ(LogCount(kClosed), 1);

  // Past the reload delay, so the next show has a video that can fail.
  Engine::StepSeconds(1.1);
  Deliver();
  ASSERT_TRUE(core->IsVideoReady());
  ConfigureNetwork([](auto& s) { s.failToShow = true; });
  core->ShowVideo("ShowExamRetry_Paper", Present(lost));
  Deliver();
  EXPECT_EQ(LogCount("HandleRewardedAdFailedToShow event received with message: The ad failed to show."), 1);
  EXPECT_EQ(lost, 0);

  ConfigureNetwork([](auto& s) { s.failToShow = false; });
  Engine::StepSeconds(1.1);
  Deliver();
  ASSERT_TRUE(core->IsVideoReady());
  // A separate counter shows that this reward grants its own present and does not bring back
  // either of the two lost ones.
  core->ShowVideo("RetryExamChallenge", Present(watched));
  ads::Network::FinishVideo();
  Deliver();
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(watched, 1);
}

TEST_F(AdCoreVideo, FailedLoadRetriesEverySecondUntilTheNetworkIsBack) {
  platform::net::SetReachable(false);
  ConfigureNetwork([](auto& s) { s.fill = false; });
  auto core = StartAdCore();
  EXPECT_EQ(LogCount("HandleRewardedAdFailedToLoad event received with message: No fill."), 1);
  // Fill returns while the network is still unreachable, so from here on only the reachability
  // test holds back the reload.
  ConfigureNetwork([](auto& s) { s.fill = true; });

  Engine::StepSeconds(2.5);  // tested offline at 1 s and 2 s
  ads::Network::Flush();
  EXPECT_FALSE(core->IsVideoReady());
  platform::net::SetReachable(true);
  // 2.5 + 0.4 = 2.9 s, so being reachable again changes nothing before the next test; another 0.2
  // s gives 3.1 s and passes it.
  Engine::StepSeconds(0.4);
  ads::Network::Flush();
  EXPECT_FALSE(core->IsVideoReady());
  Engine::StepSeconds(0.2);  // the test at 3 s finds the network
  ads::Network::Flush();
  // The video counts as ready once the network has loaded it; the step below is needed only for
  // the handler's log line.
  EXPECT_TRUE(core->IsVideoReady());
  Engine::Step();
  EXPECT_EQ(LogCount(kLoaded), 1);
}

TEST_F(AdCoreVideo, ReplacedVideoRaisesNothingMore) {
  auto core = StartAdCore();
  int granted = 0;
  core->ShowVideo("HeaderLifeCharge", Present(granted));
  // Raises the reward without a close, so the old video is still on screen when the reload
  // replaces it.
  ads::Network::EarnReward();  // the viewer lingers on the finished video
  Deliver();
  EXPECT_EQ(granted, 1);
  Engine::StepSeconds(1.1);
  Deliver();
  ASSERT_TRUE(core->IsVideoReady());
  ASSERT_EQ(LogCount(kLoaded), 2);

  ads::Network::CloseVideo();  // the old video's close arrives after its replacement
  Deliver();
  // Twice the reload delay, so a reload started by the late close would have shown in the counts.
  Engine::StepSeconds(2);
  Deliver();
  EXPECT_EQ(LogCount(kClosed), 0);
  EXPECT_EQ(LogCount(kLoaded), 2) << "no second reload";
  EXPECT_TRUE(core->IsVideoReady());
}

TEST_F(AdCoreVideo, EventsRunOnTheMainLoopInArrivalOrder) {
  auto core = StartAdCore();
  std::vector<std::string> order;
  core->ShowVideo("LoginBonus", [&] { order.push_back("present"); });
  // An interstitial cannot show while the video is on screen: its failure arrives first.
  core->ShowInterstitial("Exercises", [&] { order.push_back("interstitial end"); });
  ads::Network::FinishVideo();
  ads::Network::Flush();
  EXPECT_TRUE(order.empty());
  // A single step runs all the waiting events, so the order can come only from their arrival.
  Engine::Step();
  EXPECT_THAT(order, ElementsAre("interstitial end", "present"));
}

}  // namespace
