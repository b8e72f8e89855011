#pragma once

#include "engine/ui/geometry.h"

namespace ui {

// The device screen in pixels and its safe area; the UI is laid out on a reference canvas
// that scales to it.
class Screen {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  static int Width();
  static int Height();
  static Rect SafeArea();  // in screen pixels, y up
  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area);
  static void Reset();  // 1080 x 1920 with the whole screen safe
};

}  // namespace ui
