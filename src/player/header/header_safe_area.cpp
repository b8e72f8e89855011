/*
 * Works out how far the unsafe top edge reaches into the canvas and moves the bar down by that
 * much on every update.
 */
#include "player/header/header_safe_area.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

float HeaderSafeArea::TopInset() {
  const float width = static_cast<float>(ui::Screen::Width());
  const float height = static_cast<float>(ui::Screen::Height());
  if (width <= 0 || height <= 0) return 0;
  // The canvas is scaled to fit the screen and centred on it.
  const float scale = std::min(width / ui::Screen::kReferenceWidth, height / ui::Screen::kReferenceHeight);
  // On a 1080 x 2400 screen a 1080 x 1920 canvas has scale 1 and its top at (2400 + 1920) / 2 =
  // 2160; a safe area ending at 2100 gives an inset of 60.
  const float canvasTop = (height + ui::Screen::kReferenceHeight * scale) / 2;
  const ui::Rect safe = ui::Screen::SafeArea();
  const float unsafePixels = canvasTop - (safe.y + safe.height);
  return std::clamp(unsafePixels / scale, 0.0f, ui::Screen::kReferenceHeight);
}

void HeaderSafeArea::Apply() {
  auto rect = ui::RectOf(Owner());
  rect->anchoredPosition.y = -TopInset();
}
