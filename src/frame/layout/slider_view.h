#pragma once

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"

// Shows a slider's value: the fill grows from the left edge and the handle sits at its end.
class SliderView : public engine::Component {
 public:
  engine::Ref<ui::Slider> slider;
  engine::Ref<ui::RectTransform> fill;
  engine::Ref<ui::RectTransform> handle;

 protected:
  void Update() override;
};
