/*
 * Checks that a SafeAreaUI panel fits its anchors to the screen's safe area. Each test sets a
 * simulated screen size and safe area, steps the engine and reads the panel's anchors as fractions
 * of the screen. The screen is global state, so it is reset both before and after each test.
 */
#include "frame/widgets/safe_area_ui.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "support/engine_fixture.h"

using engine::Engine;

namespace {

class SafeAreaFitting : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ui::Screen::Reset();
    panel_ = ui::CreateUiObject("SafePanel", ui::CreateCanvas("Canvas"));
    ui::RectOf(panel_)->Stretch();
    panel_->AddComponent<SafeAreaUI>();
  }
  void TearDown() override {
    ui::Screen::Reset();
    EngineFixture::TearDown();
  }

  engine::Ref<engine::GameObject> panel_;
};

void ExpectVec(ui::Vec2 actual, ui::Vec2 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
}

}  // namespace

TEST_F(SafeAreaFitting, AnchorsCoverExactlyTheSafeArea) {
  // The safe rectangle is x, y, width and height in pixels, and the anchors are its edges divided
  // by the screen size. For the portrait notch, 96 / 2400 = 0.04 and (96 + 2184) / 2400 = 0.95.
  const struct {
    const char* what;
    int width, height;
    ui::Rect safe;
    ui::Vec2 min, max;
  } cases[] = {
      {"no cut-outs", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
      {"portrait, notch and home bar", 1080, 2400, {0, 96, 1080, 2184}, {0, 0.04f}, {1, 0.95f}},
      {"landscape, notch on the left", 2400, 1080, {132, 0, 2268, 1080}, {132.0f / 2400, 0}, {1, 1}},
      {"landscape, notch on the right", 2400, 1080, {0, 0, 2268, 1080}, {0, 0}, {2268.0f / 2400, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::Screen::SetSize(c.width, c.height);
    ui::Screen::SetSafeArea(c.safe);
    Engine::Step();
    const auto rect = ui::RectOf(panel_);
    ExpectVec(rect->anchorMin, c.min);
    ExpectVec(rect->anchorMax, c.max);
    // With zero size delta and offset the panel's edges lie exactly on its anchors.
    ExpectVec(rect->sizeDelta, {0, 0});
    ExpectVec(rect->anchoredPosition, {0, 0});
  }
}

TEST_F(SafeAreaFitting, ARotationTakesEffectInTheNextFrame) {
  Engine::Step();
  ui::Screen::SetSize(2400, 1080);
  ui::Screen::SetSafeArea({132, 0, 2268, 1080});
  // The anchors still hold the old fit, because the panel picks up a new screen only when a frame
  // is stepped.
  ExpectVec(ui::RectOf(panel_)->anchorMin, {0, 0});
  Engine::Step();
  ExpectVec(ui::RectOf(panel_)->anchorMin, {132.0f / 2400, 0});
}
