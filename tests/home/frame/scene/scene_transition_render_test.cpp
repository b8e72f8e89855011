/*
 * Stops a scene change halfway, while the loading screen is fully in but the load has not begun,
 * and examines the picture by colour. The stopping time is worked out from the transition's own
 * settings, so the test follows them when they change. Text, background and tip picture are told
 * apart by their colours.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/driver.h"
#include "frame/scene/scene_transition.h"
#include "support/boot_fixture.h"
#include "support/desktop_fixture.h"

namespace {

using pixels::InkIn;
using pixels::Of;

using SceneTransitionRender = RenderedGame<BootFixture>;

}  // namespace

TEST_F(SceneTransitionRender, LoadingScreenWithItsTipIsDrawnAboveTheCoverWhileTheSceneLoads) {
  BootToHome();
  ASSERT_TRUE(ui::driver::Press("Canvas/ExercisesButton"));
  const auto& settings = SceneTransition::instance->settings;
  // After the loading screen has come in, before the load starts.
  const double shown = settings.timeToShowLoadingScreen + settings.loadingScreenTransitionDuration;
  const double loadStarts = settings.transitionDuration + settings.loadingTime;
  // Requires a gap of more than 0.1 seconds between the two moments, so that the midpoint lies
  // clear of both. If the screen is in at 1.0 and the load starts at 2.0, the picture is taken at
  // 1.5.
  ASSERT_LT(shown + 0.1, loadStarts);
  engine::Engine::StepSeconds((shown + loadStarts) / 2);
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
  const desktop::Picture picture = Draw("transition_loading");

  const pixels::Rgb cover = Of(settings.transitionColor);
  const pixels::Rgb loadingBack =
      Of(ui::driver::Find("SceneTransition/LoadingScreen")->GetComponent<ui::Image>()->color);
  // Counts dark pixels that are not clearly blue: (60, 60, 70) passes, while (60, 60, 90) fails
  // because blue exceeds red by 30.
  const auto tipText = InkIn(picture, "SceneTransition/LoadingScreen/TipText",
                             [](pixels::Rgb c) { return c.r < 120 && c.g < 120 && c.b < 130 && c.b - c.r < 20; });
  const auto tipTextBack = InkIn(picture, "SceneTransition/LoadingScreen/TipText",
                                 [&](pixels::Rgb c) { return pixels::Near(c, loadingBack); });
  EXPECT_GT(tipTextBack.count, 10000) << "the loading screen's background is drawn";
  EXPECT_GT(tipText.count, 1500) << "the tip's text is drawn on it";
  EXPECT_GT(tipText.Width(), 300) << "a line of glyphs, not a speck";
  // Whatever is near neither the cover's colour nor the background's must belong to the tip's
  // picture.
  const auto tipPicture = InkIn(picture, "SceneTransition/LoadingScreen/TipImage", [&](pixels::Rgb c) {
    return !pixels::Near(c, cover, 20) && !pixels::Near(c, loadingBack, 20);
  });
  EXPECT_GT(tipPicture.count, 5000) << "the tip's picture is drawn";
  EXPECT_FALSE(ui::driver::Press("Canvas/ExamButton")) << "the cover still blocks input under the loading screen";
}
