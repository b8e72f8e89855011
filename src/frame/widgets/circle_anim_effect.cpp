#include "frame/widgets/circle_anim_effect.h"

#include "platform/ui/rect_transform.h"

void CircleAnimEffect::Update() {
  if (isSpin) ui::RectOf(Owner())->rotationZ += spinSpeed;
}
