/*
 * Computes the geometry of drawn images: the sprite's place, the part a straight fill shows and
 * the outline of a radial fill. It keeps no state.
 */
#include "desktop/image_layout.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where the ray from the centre at `degrees` leaves the unit square.
ui::Vec2 OnSquare(float degrees) {
  const float r = degrees * kPi / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  // Stretches the direction until its longer component reaches an edge: at 45 degrees both are
  // about 0.707, k is about 1.414 and the point is (1, 1).
  const float k = 1.0f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + 0.5f * c * k, 0.5f + 0.5f * s * k};
}

}  // namespace

ui::Rect SpriteArea(const ui::Image& image, ui::Vec2 size, ui::Vec2 spriteSize) {
  if (!image.preserveAspect || spriteSize.x <= 0 || spriteSize.y <= 0 || size.x <= 0 || size.y <= 0)
    return {0, 0, size.x, size.y};
  // The smaller ratio fits both sides: a 50 x 50 sprite in 200 x 100 is scaled by 2 and starts at
  // x 50.
  const float scale = std::min(size.x / spriteSize.x, size.y / spriteSize.y);
  const float w = spriteSize.x * scale, h = spriteSize.y * scale;
  return {(size.x - w) / 2, (size.y - h) / 2, w, h};
}

FillPart StraightFill(const ui::Image& image) {
  FillPart part;
  if (!image.filled) return part;
  const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
  // Area and sprite shrink together, so the picture is cropped and not squeezed.
  if (image.fillMethod == ui::Image::FillMethod::Horizontal) part.area.width = part.sprite.width = f;
  if (image.fillMethod == ui::Image::FillMethod::Vertical) part.area.height = part.sprite.height = f;
  return part;
}

std::vector<ui::Vec2> RadialFan(float fillAmount) {
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (f <= 0) return {};
  const float start = -90, end = -90 - 360 * f;
  std::vector<ui::Vec2> fan{{0.5f, 0.5f}, OnSquare(start)};
  // Corners already passed become outline points, or the fan would cut across them. At 0.5 the end
  // is -270, so -135 and -225 are added before the top middle.
  for (float corner : {-135.0f, -225.0f, -315.0f, -405.0f})
    if (corner > end) fan.push_back(OnSquare(corner));
  fan.push_back(OnSquare(end));
  return fan;
}

}  // namespace desktop
