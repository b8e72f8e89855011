#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/ui/geometry.h"
#include "frame/pager/animation_discription_content.h"

// One strip of description pages that turn together: the current page in view, the ones
// before it at _PrevPosition and the ones after it at _NextPosition.
class AnimationDiscription : public engine::Component {
 public:
  std::vector<engine::Ref<AnimationDiscriptionContent>> _AnimationObject;  // pages in order
  ui::Vec2 _PrevPosition;
  ui::Vec2 _NextPosition;
  ui::Vec2 _ViewPosition;
  int targetNumber = 0;

  // Moves the strip by `value` pages and slides every page to its place. At either end the
  // page index stops there and nothing moves.
  void ChangeObject(int value);
};
