/*
 * Maps between the UI's reference canvas, where y grows upwards, and window pixels, where y grows
 * downwards. Fit picks one scale and the centring offsets, which the conversions in both
 * directions then share.
 */
#include "desktop/viewport.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/screen.h"

namespace desktop {

Viewport Viewport::Fit(int pixelWidth, int pixelHeight) {
  Viewport v;
  // At least one pixel each way keeps the scale above zero, and ToCanvas divides by it.
  v.pixelWidth = std::max(1, pixelWidth);
  v.pixelHeight = std::max(1, pixelHeight);
  // The smaller ratio fits the whole canvas; the other axis has space left over, split evenly by
  // the offsets.
  v.scale = std::min(v.pixelWidth / ui::Screen::kReferenceWidth, v.pixelHeight / ui::Screen::kReferenceHeight);
  v.offsetX = (v.pixelWidth - ui::Screen::kReferenceWidth * v.scale) / 2;
  v.offsetY = (v.pixelHeight - ui::Screen::kReferenceHeight * v.scale) / 2;
  return v;
}

SDL_FPoint Viewport::ToPixels(ui::Vec2 canvas) const {
  return {offsetX + canvas.x * scale, offsetY + (ui::Screen::kReferenceHeight - canvas.y) * scale};
}

ui::Vec2 Viewport::ToCanvas(float pixelX, float pixelY) const {
  return {(pixelX - offsetX) / scale, ui::Screen::kReferenceHeight - (pixelY - offsetY) / scale};
}

SDL_Rect Viewport::ToPixelRect(const ui::Rect& canvas) const {
  const SDL_FPoint upperLeft = ToPixels({canvas.x, canvas.y + canvas.height});
  const SDL_FPoint lowerRight = ToPixels({canvas.x + canvas.width, canvas.y});
  const int x0 = static_cast<int>(std::floor(upperLeft.x + 1e-3f)),
            y0 = static_cast<int>(std::floor(upperLeft.y + 1e-3f));
  // Rounds outwards, but forgives float error: 200.0004 stays 200 instead of growing to 201.
  const int x1 = static_cast<int>(std::ceil(lowerRight.x - 1e-3f)),
            y1 = static_cast<int>(std::ceil(lowerRight.y - 1e-3f));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Viewport::CanvasArea() const {
  return ToPixelRect({0, 0, ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight});
}

}  // namespace desktop
