#pragma once

#include <gtest/gtest.h>

#include <string>

#include "home/scene_registry.h"
#include "platform/engine/scene.h"
#include "platform/ui/driver.h"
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
  // Launches, taps the title and waits until "Home" is on screen.
  void BootToHome() {
    Boot();
    ASSERT_TRUE(ui::driver::Press("Canvas/StartButton"));
    ASSERT_TRUE(StepUntilScene("Home"));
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
