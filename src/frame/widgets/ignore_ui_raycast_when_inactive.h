#pragma once

#include "engine/game_object.h"
#include "engine/ui/geometry.h"

// Lets its object take pointer hits only while the object is active in the hierarchy.
class IgnoreUiRaycastWhenInactive : public engine::Component {
 public:
  // The raycast filter's answer, whatever the point.
  bool IsRaycastLocationValid(ui::Vec2 screenPoint) const;
};
