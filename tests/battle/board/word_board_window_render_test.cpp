/*
 * Runs the word board in a real window and feeds it mouse and finger events, to check that a tile
 * follows the pointer and lands in the frame under it. A callback run once per frame acts as the
 * script: it builds the board, plays the mouse gesture, then the finger gesture, and ends the
 * window shortly after. Results are gathered in local variables and checked once the window has
 * closed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "desktop/window.h"
#include "support/engine_fixture.h"
#include "support/window_events.h"
#include "support/word_board_fixture.h"
#include "support/xvfb.h"

namespace {

using Words = std::vector<std::string>;

class WordBoardWindow : public WordBoardOn<EngineFixture> {
 protected:
  // Whether the tile's centre is at `point`, give or take the window's rounding.
  bool Follows(const std::string& word, ui::Vec2 point) const {
    const ui::Vec2 at = TileCentre(word);
    return std::fabs(at.x - point.x) < 4 && std::fabs(at.y - point.y) < 4;
  }
};

// A drag from `from` to `to` over frames [start, start + kSteps + 1]: press, moves, release.
struct Gesture {
  // Number of moves between press and release. With start 30, the moves fall on frames 31 to 38
  // and the release on 39.
  static constexpr int kSteps = 8;
  std::int64_t start = 0;
  ui::Vec2 from, to;
  ui::Vec2 At(std::int64_t frame) const {
    // Moves evenly along the line: four frames after the start it is halfway, and after eight
    // exactly at `to`.
    return from + (to - from) * (static_cast<float>(frame - start) / static_cast<float>(kSteps));
  }
  bool Moving(std::int64_t frame) const { return frame > start && frame <= start + kSteps; }
  std::int64_t Release() const { return start + kSteps + 1; }
};

TEST_F(WordBoardWindow, TilesFollowTheMouseAndAFingerIntoTheFrames) {
  LEXIQUOR_NEEDS_DISPLAY();

  Gesture mouse, finger;
  mouse.start = 30;
  // The mouse lets go on frame 39, so the board has eleven frames to settle before the finger goes
  // down.
  finger.start = 50;
  bool mouseFollowed = false, fingerFollowed = false;
  Words afterMouse;
  desktop::WindowOptions options;
  options.onFrame = [&](const desktop::WindowFrame& frame) {
    const std::int64_t f = frame.frame;
    // Tiles take several frames to be made; starting on frame 1 leaves 29 before the mouse needs
    // the "green" tile.
    if (f == 1) board_->Init({"I", "like", "green", "apples"});
    if (f == mouse.start) {
      mouse.from = TileCentre("green");
      mouse.to = FrameCentre(0);
      window_events::PushMouseButton(frame, true, mouse.from);
    }
    if (mouse.Moving(f)) window_events::PushMouseDrag(frame, mouse.At(f));
    // The move pushed in this frame has not reached the tile yet, so its place is compared with
    // the point of the frame before.
    if (f == mouse.Release() - 1) mouseFollowed = Follows("green", mouse.At(f - 1));
    if (f == mouse.Release()) window_events::PushMouseButton(frame, false, mouse.to);

    if (f == finger.start) {
      // Taken before the finger touches anything, so it shows the result of the mouse alone.
      afterMouse = WordsInFrames();
      finger.from = TileCentre("I");
      finger.to = FrameCentre(1);
      window_events::PushFinger(frame, SDL_FINGERDOWN, finger.from);
    }
    if (finger.Moving(f)) window_events::PushFinger(frame, SDL_FINGERMOTION, finger.At(f));
    if (f == finger.Release() - 1) fingerFollowed = Follows("I", finger.At(f - 1));
    if (f == finger.Release()) window_events::PushFinger(frame, SDL_FINGERUP, finger.to);
    // Keeps the window open for 20 frames after the finger lifts, so the drop is handled before
    // the checks; returning false ends the run.
    return f < finger.Release() + 20;
  };
  const desktop::WindowResult result = desktop::RunWindow(options);
  // Without a display the test is skipped, except in the xvfb child, where a display is expected
  // and its absence must fail.
  if (result == desktop::WindowResult::NoDisplay && !xvfb::IsChild()) GTEST_SKIP() << "the display does not open";
  ASSERT_EQ(result, desktop::WindowResult::Closed);

  EXPECT_TRUE(mouseFollowed) << "the tile follows the mouse";
  EXPECT_EQ(afterMouse, (Words{"green", ""}));
  EXPECT_TRUE(fingerFollowed) << "the tile follows the finger";
  EXPECT_EQ(WordsInFrames(), (Words{"green", "I", ""}));
  // The manager's record for the first frame must name the same tile as the board shows there.
  EXPECT_EQ(Manager().IdManager[0], Tile("green")->objset->Id);
}

}  // namespace
