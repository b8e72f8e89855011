#include "platform/desktop/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "window_events.h"
#include "xvfb.h"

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
      window_events::PushWindowEvent(frame.windowId, SDL_WINDOWEVENT_MINIMIZED);
      window_events::PushWindowEvent(frame.windowId, SDL_WINDOWEVENT_RESTORED);
    }
    if (frame.frame == 5) window_events::PushClick(frame, ui::RectOf(start)->CanvasBounds().Center());
    return frame.frame < 600;  // give up after ten seconds
  };
  const desktop::WindowResult result = desktop::RunWindow(options);
  if (result == desktop::WindowResult::NoDisplay && !xvfb::IsChild()) GTEST_SKIP() << "the display does not open";
  ASSERT_EQ(result, desktop::WindowResult::Closed);
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(frames, 20);
  EXPECT_EQ(pauses->notices, (std::vector<bool>{true, false}));
}

TEST_F(DesktopWindow, WithoutADisplayOneLineSaysHowToPlayHeadless) {
  // X11 only, with nowhere to connect.
  const char* display = std::getenv("DISPLAY");
  const bool hadDisplay = display != nullptr;
  const std::string saved = hadDisplay ? display : "";
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::unsetenv("DISPLAY");
  ::testing::internal::CaptureStderr();
  const desktop::WindowResult result = desktop::RunWindow();
  const std::string said = ::testing::internal::GetCapturedStderr();
  ::unsetenv("SDL_VIDEODRIVER");
  if (hadDisplay) ::setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(result, desktop::WindowResult::NoDisplay);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
  EXPECT_NE(said.find("--headless"), std::string::npos);
}
