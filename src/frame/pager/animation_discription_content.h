#pragma once

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/geometry.h"
#include "engine/ui/rect_transform.h"

// One page of a description strip; slides itself to where the strip sends it.
class AnimationDiscriptionContent : public engine::Component {
 public:
  static constexpr double kSlideSeconds = 0.25;

  // Slides the page's anchored position to `_target` in kSlideSeconds of game time, starting
  // from where it stands; a new target replaces a slide that is still running.
  void MoveContent(ui::Vec2 _target);

 private:
  engine::Routine Slide(ui::Vec2 target);

  engine::RoutineId slide_ = 0;  // 0 while idle
  engine::Ref<ui::RectTransform> rectTransform;
};
