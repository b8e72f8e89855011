/*
 * Keeps the screen size and safe area in globals shared by the whole program, and registers a
 * reset that restores their defaults.
 */
#include "engine/ui/screen.h"

#include "base/reset/global_reset.h"

namespace ui {
namespace {
int g_width = 1080;
int g_height = 1920;
Rect g_safe{0, 0, 1080, 1920};
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
Rect Screen::SafeArea() { return g_safe; }

// Replaces the safe area too, so call SetSafeArea after this.
void Screen::SetSize(int width, int height) {
  g_width = width;
  g_height = height;
  g_safe = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(Rect area) { g_safe = area; }

void Screen::Reset() { SetSize(1080, 1920); }

}  // namespace ui

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { ui::Screen::Reset(); }};
}  // namespace
