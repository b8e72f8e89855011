/*
 * Checks what happens around a scene change: which visits are recorded, saved and reported, when
 * queued actions run, which music plays, and how a button that shows an ad delays the change. Most
 * tests call the scene service directly, while the last one goes through a real button. All start
 * from a booted game on Start with an emptied list of analytics events, so what they read there
 * comes from their own steps.
 */
#include "core/services/scene_service.h"

#include <gmock/gmock.h>

#include "core/services/player_data_service.h"
#include "core/services/scenes.h"
#include "engine/ui/driver.h"
#include "frame/scene/change_scene.h"
#include "frame/sound/sound_manager.h"
#include "platform/ads/network.h"
#include "platform/analytics/analytics.h"
#include "support/boot_fixture.h"
#include "support/playing_sounds.h"

using ::testing::ElementsAre;

namespace {

// Turns each event into "name:key", for example "ViewScene:Home", and expects exactly one
// parameter with the value true. An event with another count is reported and left out, so that
// indexing the first parameter stays valid.
std::vector<std::string> EventNames() {
  std::vector<std::string> names;
  for (const auto& e : platform::analytics::SentEvents()) {
    EXPECT_EQ(e.parameters.size(), 1u);
    if (e.parameters.size() != 1) continue;
    EXPECT_EQ(std::get<bool>(e.parameters[0].second), true);
    names.push_back(e.name + ":" + e.parameters[0].first);
  }
  return names;
}

class SceneChange : public BootFixture {
 protected:
  // The login bonus is arranged before the boot, and the events are cleared after it so that those
  // of the launch don't count.
  void SetUp() override {
    BootFixture::SetUp();
    HaveTodaysLoginBonus();
    Boot();
    platform::analytics::Clear();
  }
};

}  // namespace

TEST_F(SceneChange, FirstVisitIsRecordedSavedAndReportedOnce) {
  // With "Start" as the only visited scene, Home is new: it is appended after a slash and reported
  // twice, as a unique view and as a view.
  SVC::PlayerData()->Main->ViewScenes = "Start";
  SVC::Scene()->LoadScene(Scenes::Home);
  EXPECT_EQ(SVC::PlayerData()->Main->ViewScenes, "Start/Home");
  // Reads the stored text itself, so the visit must already be saved when LoadScene returns.
  EXPECT_EQ(PlayerDataEntity(platform::save::LoadString("player_data")).ViewScenes, "Start/Home");
  EXPECT_THAT(EventNames(), ElementsAre("UniqueViewScene:Home", "ViewScene:Home"));
  EXPECT_TRUE(base::log::Contains("Set View:Home"));

  platform::analytics::Clear();
  ASSERT_TRUE(StepUntilScene("Home"));
  // Home is in the list by now, so only the plain view event may follow.
  SVC::Scene()->LoadScene(Scenes::Home);
  EXPECT_THAT(EventNames(), ElementsAre("ViewScene:Home"));
  EXPECT_TRUE(base::log::Contains("View:StartHome"));
}

TEST_F(SceneChange, PendingActionsRunOnceBeforeTheChange) {
  int ran = 0;
  SVC::Scene()->OnLoadSceneList.push_back([&] { ++ran; });
  // An empty action in the list has to be skipped, not called.
  SVC::Scene()->OnLoadSceneList.push_back(nullptr);
  SVC::Scene()->LoadScene(Scenes::Home);
  // The second call must find the list emptied; otherwise the counter would reach 2.
  SVC::Scene()->LoadScene(Scenes::Home);
  EXPECT_EQ(ran, 1);
}

TEST_F(SceneChange, MusicFollowsTheSceneAndIsNotRestarted) {
  ASSERT_EQ(PlayingMusic(), "main");
  // The track's name alone could not show a restart, so the number of plays is compared as well.
  const auto starts = SoundManager::Instance()->BgmSource()->PlayCount();
  SVC::Scene()->LoadScene(Scenes::Home);
  engine::Engine::Step();
  EXPECT_EQ(SoundManager::Instance()->BgmSource()->PlayCount(), starts) << "main already plays";
  SVC::Scene()->LoadScene(Scenes::Exam);
  engine::Engine::Step();
  EXPECT_EQ(PlayingMusic(), "");
  SVC::Scene()->LoadScene(Scenes::Battle);
  engine::Engine::Step();
  EXPECT_EQ(PlayingMusic(), "8bit_battle_stage");
}

TEST_F(SceneChange, AdButtonWaitsForTheInterstitialToClose) {
  ASSERT_TRUE(engine::SceneManager::ActiveSceneName() == "Start");
  ASSERT_TRUE(ui::driver::Press("Canvas/StartButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  auto button = ui::driver::Find("Canvas/ShopButton");
  button->GetComponent<ChangeScene>()->IsAd = true;
  platform::analytics::Clear();
  ASSERT_TRUE(ui::driver::Press(button));
  Deliver();
  EXPECT_TRUE(platform::ads::Network::IsShowing());
  ASSERT_FALSE(platform::analytics::SentEvents().empty());
  EXPECT_EQ(platform::analytics::SentEvents()[0].name, "Interstitial");
  // The event names the scene the ad was shown from, not the one the button leads to.
  EXPECT_EQ(platform::analytics::SentEvents()[0].parameters[0].first, "Home");
  // Three seconds with the ad still open must not change the scene; only closing it lets the
  // change go ahead.
  engine::Engine::StepSeconds(3);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
  ASSERT_TRUE(platform::ads::Network::CloseVideo());
  Deliver();
  EXPECT_TRUE(StepUntilScene("Shop"));
}
