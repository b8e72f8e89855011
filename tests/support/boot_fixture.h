#pragma once

#include <string>

#include "home/scene_registry.h"
#include "platform/engine/scene.h"
#include "player/ad_fixture.h"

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
