#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/time/date_time.h"
#include "core/services/player_data_service.h"
#include "engine/scene.h"
#include "engine/ui/driver.h"
#include "home/rewards/login_date.h"
#include "home/scene_registry.h"
#include "support/ad_fixture.h"

// A game with every scene registered, booted into "Start" as at launch.
class BootFixture : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    RegisterGameScenes();
  }

  // Launches into "Start" and waits until its cover has opened.
  void Boot() {
    engine::SceneManager::LoadSceneAsync("Start");
    engine::Engine::Step();
    Deliver();
    engine::Engine::StepSeconds(1);
  }
  // Launches, taps the title and waits until "Home" is on screen, as a player with a name who
  // has had today's login bonus, so that no popup covers Home.
  void BootToHome() {
    HaveTodaysLoginBonus();
    ASSERT_NO_FATAL_FAILURE(WalkToHome());
  }
  // Launches, taps the title and waits until "Home" is on screen, with the save as it is: the
  // name entry or the login bonus may open there.
  void WalkToHome() {
    Boot();
    ASSERT_TRUE(ui::driver::Press("Canvas/StartButton"));
    ASSERT_TRUE(StepUntilScene("Home"));
  }
  // Gives the saved player a name, when it has none, and today's login date.
  static void HaveTodaysLoginBonus() {
    PlayerDataService saved;
    saved.LoadPlayerData();
    if (saved.Main->UserName.empty()) saved.Main->UserName = "テスト";
    saved.Main->LastLoginDate = login_date::ToShortDate(base::DateTime::Today());
    saved.SavePlayerData();
  }
  // A later launch of the game: the save read again, every scene registered anew.
  void RestartGame() {
    Restart();
    RegisterGameScenes();
  }

  // Steps frames until `scene` is the active scene and the cover has opened, or fails after 10 s.
  bool StepUntilScene(const std::string& scene) {
    for (int frame = 0; frame < 600; ++frame) {
      if (engine::SceneManager::ActiveSceneName() == scene) {
        engine::Engine::StepSeconds(1.0);
        return true;
      }
      engine::Engine::Step();
    }
    return false;
  }
};
