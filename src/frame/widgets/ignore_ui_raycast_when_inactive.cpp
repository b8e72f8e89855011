/*
 * Answers the hit test from the object's active state; without an owner there is no hit.
 */
#include "frame/widgets/ignore_ui_raycast_when_inactive.h"

bool IgnoreUiRaycastWhenInactive::IsRaycastLocationValid(ui::Vec2 /*screenPoint*/) const {
  auto owner = Owner();
  return owner && owner->ActiveInHierarchy();
}
