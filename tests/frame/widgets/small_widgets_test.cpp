/*
 * Covers two small widgets on a bare canvas: one that turns its object every frame, and a raycast
 * filter that follows its object's active state.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/widgets/circle_anim_effect.h"
#include "frame/widgets/ignore_ui_raycast_when_inactive.h"
#include "support/engine_fixture.h"

using engine::Engine;

using CircleAnimEffectSpin = EngineFixture;
using IgnoreUiRaycastFilter = EngineFixture;

TEST_F(CircleAnimEffectSpin, TurnsBySpinSpeedEachFrameWhileOn) {
  auto object = ui::CreateUiObject("Sun", ui::CreateCanvas("Canvas"));
  auto spin = object->AddComponent<CircleAnimEffect>();
  spin->spinSpeed = 2.5f;
  Engine::StepFrames(4);
  // Four frames at 2.5 make 10. Switching the spin off keeps that angle instead of returning to
  // zero.
  EXPECT_FLOAT_EQ(ui::RectOf(object)->rotationZ, 10.0f);
  spin->isSpin = false;
  Engine::StepFrames(4);
  EXPECT_FLOAT_EQ(ui::RectOf(object)->rotationZ, 10.0f);
}

TEST_F(IgnoreUiRaycastFilter, AnswersWhetherTheObjectIsActiveInTheHierarchy) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto filter = ui::CreateUiObject("Target", canvas)->AddComponent<IgnoreUiRaycastWhenInactive>();
  // The point lies far off to the side, yet the answer is true: only the active state counts,
  // including that of a parent.
  EXPECT_TRUE(filter->IsRaycastLocationValid({-50, 4000}));
  canvas->SetActive(false);
  EXPECT_FALSE(filter->IsRaycastLocationValid({540, 960}));
}
