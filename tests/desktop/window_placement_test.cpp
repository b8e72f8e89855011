/*
 * Checks where PlaceWindow puts a 540 by 960 window within a usable area and its frame borders.
 */
#include "desktop/window_placement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, FitsTheUsableAreaKeepingTheAspectAndCentres) {
  struct Case {
    const char* what;
    SDL_Rect usable;
    desktop::FrameBorders frame;
    SDL_Rect expected;
  };
  const Case cases[] = {
      {"room to spare: as asked", {0, 0, 1920, 1080}, {}, {690, 60, 540, 960}},
      {"too short: as tall as the area", {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
      {"too narrow: as wide as the area", {0, 0, 270, 2000}, {}, {0, 760, 270, 480}},
      {"a panel and a second display move the area", {1920, 32, 1366, 736}, {}, {1920 + 476, 32, 414, 736}},
      {"the frame counts", {0, 0, 1366, 768}, {30, 2, 2, 2}, {476, 30, 414, 736}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With borders, 768 - 30 - 2 leaves a height of 736, and 736 * 9 / 16 gives a width of 414.
    // Centring gives x = (1366 - 414) / 2 = 476.
    const SDL_Rect placed = desktop::PlaceWindow(540, 960, c.usable, c.frame);
    EXPECT_EQ(placed.x, c.expected.x);
    EXPECT_EQ(placed.y, c.expected.y);
    EXPECT_EQ(placed.w, c.expected.w);
    EXPECT_EQ(placed.h, c.expected.h);
  }
}
