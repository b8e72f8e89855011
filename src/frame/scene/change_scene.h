#pragma once

#include "frame/scene/scenes.h"
#include "platform/engine/game_object.h"

// A button's scene change, optionally after an interstitial ad.
class ChangeScene : public engine::Component {
 public:
  Scenes sceneName = Scenes::Home;
  bool IsAd = false;

  void ChangeScenes();
};

// Makes `button`'s presses change to `scene`.
void BindChangeScene(const engine::Ref<engine::GameObject>& button, Scenes scene, bool isAd = false);
