#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/desktop/window.h"
#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {

constexpr const char* kChildFlag = "LEXIQUOR_WINDOW_TEST_CHILD";

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

// Runs the current test again in a child process under xvfb-run; its exit status.
int RunUnderXvfb() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = std::string(kChildFlag) + "=1 xvfb-run -a -s '-screen 0 1024x1024x24' '" + self +
                              "' --gtest_filter=" + test->test_suite_name() + "." + test->name();
  return std::system(command.c_str());
}

// Tracks the pause notices the window sends.
class PauseLog : public engine::Component {
 public:
  std::vector<bool> notices;

 protected:
  void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

void PushWindowEvent(Uint32 windowId, SDL_WindowEventID which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = static_cast<Uint8>(which);
  SDL_PushEvent(&e);
}

void PushClick(const desktop::WindowFrame& frame, ui::Vec2 canvasPoint) {
  const SDL_Point at = frame.WindowPoint(canvasPoint);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.button.type = type;
    e.button.windowID = frame.windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    SDL_PushEvent(&e);
  }
}

}  // namespace

using DesktopWindow = EngineFixture;

TEST_F(DesktopWindow, AClickInTheRealWindowPressesTheButtonAndTheWindowClosesCleanly) {
  if (!HasDisplay()) {
    if (std::getenv(kChildFlag)) FAIL() << "xvfb-run gave no display";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_EQ(RunUnderXvfb(), 0) << "the test failed under xvfb-run";
    return;
  }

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
      PushWindowEvent(frame.windowId, SDL_WINDOWEVENT_MINIMIZED);
      PushWindowEvent(frame.windowId, SDL_WINDOWEVENT_RESTORED);
    }
    if (frame.frame == 5) PushClick(frame, ui::RectOf(start)->CanvasBounds().Center());
    return frame.frame < 600;  // give up after ten seconds
  };
  const desktop::WindowResult result = desktop::RunWindow(options);
  if (result == desktop::WindowResult::NoDisplay && !std::getenv(kChildFlag)) GTEST_SKIP() << "the display does not open";
  ASSERT_EQ(result, desktop::WindowResult::Closed);
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(frames, 20);
  EXPECT_EQ(pauses->notices, (std::vector<bool>{true, false}));
}
