/*
 * Plays the start of the game in a real window. The per-frame callback drives the test: it clicks
 * the start button once, watches for the Home scene and ends the window's loop by returning false.
 */
#include <gtest/gtest.h>

#include <string>

#include "desktop/window.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/driver.h"
#include "engine/ui/rect_transform.h"
#include "home/scene_registry.h"
#include "support/game_fixture.h"
#include "support/window_events.h"
#include "support/xvfb.h"

using DesktopGame = GameFixture;

TEST_F(DesktopGame, ClickingStartInTheWindowLeadsToHome) {
  LEXIQUOR_NEEDS_DISPLAY();
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync("Start");

  bool clicked = false, reachedHome = false;
  desktop::WindowOptions options;
  options.width = 270;
  options.height = 480;
  options.onFrame = [&](const desktop::WindowFrame& frame) {
    const std::string scene = engine::SceneManager::ActiveSceneName();
    if (scene == "Start" && !clicked) {
      if (auto button = ui::driver::Find("Canvas/StartButton"); button && frame.frame > 30) {
        // The click goes through the window's event queue at the button's centre, given in canvas
        // coordinates.
        window_events::PushClick(frame, ui::RectOf(button)->CanvasBounds().Center());
        clicked = true;
      }
    }
    if (scene == "Home" && ui::driver::Find("Canvas")) reachedHome = true;
    return !reachedHome && frame.frame < 1800;  // thirty seconds at most
  };
  const desktop::WindowResult result = desktop::RunWindow(options);
  // Only a run outside the virtual display may skip; within it, a display that fails to open fails
  // the assertion below.
  if (result == desktop::WindowResult::NoDisplay && !xvfb::IsChild()) GTEST_SKIP() << "the display does not open";
  ASSERT_EQ(result, desktop::WindowResult::Closed);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(reachedHome);
}
