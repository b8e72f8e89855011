#pragma once

#include <SDL.h>

#include "engine/ui/geometry.h"

namespace desktop {

// Where the 1080 x 1920 canvas (y up) sits in a picture of pixels (y down): scaled to fit,
// centred, with bars on the sides that are left over.
struct Viewport {
  int pixelWidth = 1080;
  int pixelHeight = 1920;
  float scale = 1;
  float offsetX = 0;
  float offsetY = 0;

  static Viewport Fit(int pixelWidth, int pixelHeight);
  SDL_FPoint ToPixels(ui::Vec2 canvas) const;
  ui::Vec2 ToCanvas(float pixelX, float pixelY) const;
  // A canvas rectangle as whole pixels covering it.
  SDL_Rect ToPixelRect(const ui::Rect& canvas) const;
  // The pixels the canvas covers.
  SDL_Rect CanvasArea() const;

  friend bool operator==(const Viewport&, const Viewport&) = default;
};

}  // namespace desktop
