#pragma once

#include <vector>

#include "engine/ui/geometry.h"
#include "engine/ui/graphic.h"

namespace desktop {

// The rectangle, inside an image's own rectangle of `size` (origin lower-left), that the
// sprite covers: all of it, or the largest centred part of the sprite's shape when the
// image preserves the aspect.
ui::Rect SpriteArea(const ui::Image& image, ui::Vec2 size, ui::Vec2 spriteSize);

// A straight fill: which part of the area is drawn and which part of the sprite it shows,
// both as fractions (0..1, y up) of the area and of the sprite's rectangle.
struct FillPart {
  ui::Rect area{0, 0, 1, 1};
  ui::Rect sprite{0, 0, 1, 1};
};
// The whole sprite unless the image is filled horizontally (from the left) or vertically
// (from the bottom).
FillPart StraightFill(const ui::Image& image);

// A radial fill as a triangle fan in fractions (0..1, y up) of the area: the centre, then
// the outline points clockwise from the bottom middle for `fillAmount` of a turn. Fewer
// than three points means nothing is drawn.
std::vector<ui::Vec2> RadialFan(float fillAmount);

}  // namespace desktop
