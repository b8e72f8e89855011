/*
 * Drives the headless console frame by frame and checks what it writes for typed commands. The
 * tests queue commands first; Run then alternates an engine step with AfterFrame, in which the
 * console gets its chance to run them. They cover the wait while the game is loading, the limit on
 * that wait, the order of the answers and the ways to quit. The last test checks the screen
 * listing by itself, without the console.
 */
#include "app/headless_console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/screen_listing.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/boot_fixture.h"

namespace {

// Keeps the game loading: hands the frame loop new work in every frame.
class EndlessLoad : public engine::Component {
 protected:
  void Update() override {
    // An empty task is enough to count as loading, as the "still busy with loading" message below
    // shows.
    engine::Engine::Post([] {});
  }
};

class Console : public BootFixture {
 protected:
  // Frames of the game's loop with the console after each, until it quits or `seconds` pass.
  void Run(double seconds) {
    // Sixty frames count as one second, so Run(1.0 / 60) makes a single frame.
    for (int frame = 0; frame < seconds * 60 && !engine::Application::QuitRequested(); ++frame) {
      engine::Engine::Step();
      console_.AfterFrame();
    }
  }

  // Declared before console_, which writes to it, so that it is built first and destroyed last.
  std::ostringstream out_;
  HeadlessConsole console_{out_};
};

}  // namespace

TEST_F(Console, CommandsTypedAtLaunchWaitForTheGameAndTheEndOfInputQuits) {
  engine::SceneManager::LoadSceneAsync("Start");
  console_.Add("press Canvas/StartButton");
  console_.Add("show");
  console_.EndInput();
  // Thirty seconds is an upper bound; Run returns as soon as the console has asked to quit.
  Run(30);

  const std::string said = out_.str();
  EXPECT_TRUE(engine::Application::QuitRequested());
  const auto pressed = said.find("pressed Canvas/StartButton\n");
  const auto home = said.find("[Home]\n");
  ASSERT_NE(pressed, std::string::npos) << said;
  ASSERT_NE(home, std::string::npos) << said;
  // The press is answered before the listing shows Home, so `show` waited for the scene that the
  // press led to. The missing "still busy" shows that this wait stayed within the limit.
  EXPECT_LT(pressed, home);
  EXPECT_EQ(said.find("still busy"), std::string::npos) << said;
}

TEST_F(Console, ACommandWaitsForABusyGameOnlyUpToTheLimitAndQuitDoesNotWait) {
  engine::GameObject::Create("Loader")->AddComponent<EndlessLoad>();
  console_.Add("show");
  console_.Add("quit");
  // One second short of the limit neither command may have run: `quit` stays behind the waiting
  // `show`.
  Run(HeadlessConsole::kIdleWaitSeconds - 1);
  EXPECT_EQ(out_.str(), "");

  // Brings the total to just over the limit of 10 seconds; `show` then runs, and `quit` is still
  // left for a later frame.
  Run(1.1);
  EXPECT_EQ(out_.str(), "still busy with loading after 10 seconds; running `show` anyway\n[]\n");
  // One more frame is enough for `quit`, although the loader still posts work.
  Run(1.0 / 60);
  EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(Console, ShowListsPlainTextsAndButtonPaths) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto label = ui::CreateUiObject("Label", canvas);
  ui::RectOf(label)->Place({0.5f, 0.5f}, {600, 100}, {0, 200});
  auto text = label->AddComponent<ui::Text>();
  text->text = "<color=red>3</color>問<b>正解</b>";
  text->color = ui::Color::White();
  auto ok = ui::CreateUiObject("Ok", canvas);
  ui::RectOf(ok)->Place({0.5f, 0.5f}, {300, 100}, {0, -200});
  ok->AddComponent<ui::Image>()->color = ui::Color::White();
  ok->AddComponent<ui::Button>();

  // The markup is gone from the text, the button appears by its object path in angle brackets, and
  // the scene brackets are empty.
  EXPECT_EQ(ScreenListing(), "[]\n  3問正解\n  <Canvas/Ok>\n");
}
