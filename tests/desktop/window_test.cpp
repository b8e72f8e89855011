/*
 * Runs the desktop window loop and watches it from the per-frame callback, which records state,
 * queues SDL events, changes the scene and returns false to end the run. The checks after
 * RunWindow cover a click, pause notices, placement on a small screen, the message without a
 * display, and redrawing only after a change. Scenes are built before RunWindow is called, and the
 * callbacks capture locals by reference, so those locals must outlive the call.
 */
#include "desktop/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/window_events.h"
#include "support/xvfb.h"

namespace {

// Tracks the pause notices the window sends.
class PauseLog : public engine::Component {
 public:
  std::vector<bool> notices;

 protected:
  void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

}  // namespace

using DesktopWindow = EngineFixture;

TEST_F(DesktopWindow, AClickInTheRealWindowPressesTheButtonAndTheWindowClosesCleanly) {
  LEXIQUOR_NEEDS_DISPLAY();

  auto canvas = ui::CreateCanvas("Canvas");
  auto pauses = canvas->AddComponent<PauseLog>();
  auto start = ui::CreateUiObject("Start", canvas);
  ui::RectOf(start)->Place({0.5f, 0.5f}, {400, 160}, {0, -300});
  start->AddComponent<ui::Image>()->color = ui::Color::Rgb(230, 120, 40);
  int clicks = 0;
  start->AddComponent<ui::Button>()->onClick.AddListener([&] {
    ++clicks;
    engine::Application::Quit();
  });

  std::int64_t frames = 0;
  desktop::WindowOptions options;
  options.width = 270;
  options.height = 480;
  options.onFrame = [&](const desktop::WindowFrame& frame) {
    frames = frame.frame;
    if (frame.frame == 3) {
      // Both events are queued in one frame; the pause log must then hold exactly true followed by
      // false.
      window_events::PushWindowEvent(frame.windowId, SDL_WINDOWEVENT_MINIMIZED);
      window_events::PushWindowEvent(frame.windowId, SDL_WINDOWEVENT_RESTORED);
    }
    // The click is queued two frames after the minimise and restore pair, so it comes behind them
    // in the event queue. The position is looked up now, from the button's current bounds.
    if (frame.frame == 5) window_events::PushClick(frame, ui::RectOf(start)->CanvasBounds().Center());
    return frame.frame < 600;  // give up after ten seconds
  };
  const desktop::WindowResult result = desktop::RunWindow(options);
  // A display that does not open skips the test, except in an xvfb child, where NoDisplay goes on
  // to the assertion and fails.
  if (result == desktop::WindowResult::NoDisplay && !xvfb::IsChild()) GTEST_SKIP() << "the display does not open";
  ASSERT_EQ(result, desktop::WindowResult::Closed);
  EXPECT_EQ(clicks, 1);
  // A run ended by the callback also reports Closed, so the low frame count is what shows that the
  // button's Quit ended it and not the limit of 600.
  EXPECT_LT(frames, 20);
  EXPECT_EQ(pauses->notices, (std::vector<bool>{true, false}));
}

TEST_F(DesktopWindow, WithoutADisplayOneLineSaysHowToPlayHeadless) {
  // Nowhere to connect: X11 asked for by name, or any driver with no runtime folder (as root
  // in a container), where the Wayland library would add an error line of its own.
  const char* const kVariables[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                    "XDG_RUNTIME_DIR"};
  // The values are copied into strings because the pointers from getenv need not survive the
  // unsetenv and setenv calls below.
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : kVariables)
    if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
  for (const char* driver : {"x11", ""}) {
    SCOPED_TRACE(*driver ? driver : "any driver");
    // Each pass starts with all five variables unset, so the driver name set for the first pass
    // does not leak into the second.
    for (const char* name : kVariables) ::unsetenv(name);
    if (*driver) ::setenv("SDL_VIDEODRIVER", driver, 1);
    ::testing::internal::CaptureStderr();
    const desktop::WindowResult result = desktop::RunWindow();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, desktop::WindowResult::NoDisplay);
    // Exactly one line end: a second line, from a library for instance, fails the test as surely
    // as silence does.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("`scripts/play --headless`"), std::string::npos) << said;
  }
  // Clearing first leaves variables that were not set before the test unset again. The checks in
  // the loop are EXPECTs, which do not return early, so this restoring code is still reached after
  // a failure.
  for (const char* name : kVariables) ::unsetenv(name);
  for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
}

TEST_F(DesktopWindow, OnASmallScreenTheWindowOpensCentredInsideTheUsableAreaInPortrait) {
  LEXIQUOR_NEEDS_XVFB_SCREEN("1366x768x24");
  SDL_Rect usable{}, placed{};
  desktop::WindowOptions options;  // 540 x 960, taller than the screen
  options.onFrame = [&](const desktop::WindowFrame& frame) {
    // The window is measured from inside the callback, while RunWindow still has it open.
    // Returning false then ends the run after this first measurement.
    SDL_Window* window = SDL_GetWindowFromID(frame.windowId);
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable);
    SDL_GetWindowPosition(window, &placed.x, &placed.y);
    SDL_GetWindowSize(window, &placed.w, &placed.h);
    return false;
  };
  ASSERT_EQ(desktop::RunWindow(options), desktop::WindowResult::Closed);
  // The expected size relies on the full screen height being usable; with a panel taking some of
  // it, the test stops here.
  ASSERT_EQ(usable.h, 768);
  SDL_Rect inside{};
  EXPECT_TRUE(SDL_IntersectRect(&placed, &usable, &inside) && SDL_RectEquals(&inside, &placed))
      << placed.x << "," << placed.y << " " << placed.w << "x" << placed.h;
  EXPECT_EQ(placed.h, usable.h) << "as tall as the screen allows";
  // The 9:16 shape is checked in whole numbers: at a height of 768 the width must be 432, as 432 *
  // 16 and 768 * 9 are both 6912.
  EXPECT_EQ(placed.w * 16, placed.h * 9);
  // An odd amount of spare room cannot be split evenly, so the two margins may differ by one
  // pixel.
  EXPECT_LE(std::abs((placed.x - usable.x) - (usable.x + usable.w - placed.x - placed.w)), 1) << "centred";
  EXPECT_LE(std::abs((placed.y - usable.y) - (usable.y + usable.h - placed.y - placed.h)), 1) << "centred";
}

TEST_F(DesktopWindow, AnIdleScreenIsNotDrawnAgainAndAnyChangeAfterAnIdleStretchIs) {
  LEXIQUOR_NEEDS_DISPLAY();

  auto canvas = ui::CreateCanvas("Canvas");
  auto panelObject = ui::CreateUiObject("Panel", canvas);
  ui::RectOf(panelObject)->Place({0.5f, 0.5f}, {600, 300}, {0, 200});
  auto panel = panelObject->AddComponent<ui::Image>();
  panel->color = ui::Color::Rgb(40, 160, 90);
  auto labelObject = ui::CreateUiObject("Label", canvas);
  ui::RectOf(labelObject)->Place({0.5f, 0.5f}, {600, 100}, {0, -200});
  auto label = labelObject->AddComponent<ui::Text>();
  label->text = "はじめ";
  auto badge = ui::CreateUiObject("Badge", canvas);
  ui::RectOf(badge)->Place({0.5f, 0.5f}, {100, 100}, {0, -500});
  badge->AddComponent<ui::Image>()->color = ui::Color::Rgb(230, 120, 40);

  // Each change comes after an idle stretch of frames.
  const std::vector<std::function<void()>> changes = {
      [&] { panel->color = ui::Color::Rgb(200, 30, 30); },
      [&] { label->text = "つぎ"; },
      [&] {
        // Only the label's tint changes here; its text stays the same, and the frame must still be
        // drawn again.
        label->tint = {1, 1, 1, 0.5f};
      },
      [&] { ui::RectOf(badge)->anchoredPosition.x += 3; },
      [&] { badge->SetActive(false); },
  };
  constexpr int kStretch = 10;
  std::vector<bool> drawn;
  desktop::WindowOptions options;
  options.width = 270;
  options.height = 480;
  options.onFrame = [&](const desktop::WindowFrame& frame) {
    // The drawn flag is stored before any change is made, so a change made in frame 10 can first
    // show in frame 11.
    drawn.push_back(frame.drawn);
    const auto k = static_cast<size_t>(frame.frame / kStretch);
    // Frames 10, 20, 30, 40 and 50 apply changes 0 to 4. The limits on k keep frames below 10 and
    // frame 60, the last one, from indexing outside the list.
    if (frame.frame % kStretch == 0 && k >= 1 && k <= changes.size()) changes[k - 1]();
    return frame.frame < kStretch * static_cast<std::int64_t>(changes.size() + 1);
  };
  const desktop::WindowResult result = desktop::RunWindow(options);
  if (result == desktop::WindowResult::NoDisplay && !xvfb::IsChild()) GTEST_SKIP() << "the display does not open";
  ASSERT_EQ(result, desktop::WindowResult::Closed);
  ASSERT_EQ(drawn.size(), kStretch * (changes.size() + 1));
  EXPECT_TRUE(drawn[0]);
  // Frames are counted from 1; drawn[i] is frame i + 1. The frame after each change draws, and
  // no other frame of the idle stretches does (the first few may follow the window's exposure).
  for (size_t frame = 4; frame <= drawn.size(); ++frame) {
    // True for frames 11, 21, 31, 41 and 51. Both directions are checked: a missing redraw fails,
    // and so does a needless one.
    const bool afterChange = frame % kStretch == 1 && frame > kStretch;
    EXPECT_EQ(drawn[frame - 1], afterChange) << "frame " << frame;
  }
}
