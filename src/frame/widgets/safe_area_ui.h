#pragma once

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

// Fits its own panel's anchors to the screen's safe area (the part free of notches and
// rounded corners), every frame; the panel's offsets stay as they are.
class SafeAreaUI : public engine::Component {
 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<ui::RectTransform> rectTransform;
};
