/*
 * Adds a fixed angle to the object's rotation at each update while spinning is on.
 */
#include "frame/widgets/circle_anim_effect.h"

#include "engine/ui/rect_transform.h"

void CircleAnimEffect::Update() {
  if (isSpin) ui::RectOf(Owner())->rotationZ += spinSpeed;
}
