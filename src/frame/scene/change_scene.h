#pragma once

#include <functional>
#include <string>

#include "core/services/scenes.h"
#include "engine/game_object.h"

// A button's scene change, optionally after an interstitial ad.
class ChangeScene : public engine::Component {
 public:
  Scenes sceneName = Scenes::Home;
  bool IsAd = false;

  // Shows an interstitial under `viewCode` and runs `end` when it closes; filled by the ad
  // manager's layer. Returns false when no ad manager is there, and the scene changes at once.
  static inline std::function<bool(const std::string& viewCode, std::function<void()> end)> ShowInterstitialHook;

  void ChangeScenes();
};

// Makes `button`'s presses change to `scene`.
void BindChangeScene(const engine::Ref<engine::GameObject>& button, Scenes scene, bool isAd = false);
