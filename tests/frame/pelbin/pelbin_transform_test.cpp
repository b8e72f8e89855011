/*
 * Checks the helpers that reset, reparent and empty UI objects. Resets and reparenting show at
 * once, while removed children stay until the frame ends, so that test steps the engine between
 * its two sets of checks.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "support/engine_fixture.h"

using PelbinTransform = EngineFixture;

TEST_F(PelbinTransform, InitAndReparentResetPositionAndScale) {
  auto canvas = ui::CreateCanvas("Screen");
  auto holder = ui::CreateUiObject("Holder", canvas);
  auto item = ui::RectOf(ui::CreateUiObject("Item", canvas));
  item->anchoredPosition = {120, -40};
  item->localScale = {2, 3};
  item->rotationZ = 30;

  PelbinExtensions::SetParentDefaultScaleAndPosition(item, holder);
  EXPECT_TRUE(item->Owner()->Parent() == holder);
  EXPECT_EQ(item->anchoredPosition, (ui::Vec2{0, 0}));
  EXPECT_EQ(item->localScale, (ui::Vec2{1, 1}));
  // Reparenting clears position and scale but keeps the 30 degrees; Init, further down, clears the
  // rotation too.
  EXPECT_EQ(item->rotationZ, 30) << "the rotation stays";

  item->anchoredPosition = {5, 5};
  item->localScale = {0, 0};
  PelbinExtensions::Init(item);
  EXPECT_EQ(item->anchoredPosition, (ui::Vec2{0, 0}));
  EXPECT_EQ(item->localScale, (ui::Vec2{1, 1}));
  EXPECT_EQ(item->rotationZ, 0);
}

TEST_F(PelbinTransform, DestroyAllChildrenRemovesThemAtTheEndOfTheFrame) {
  auto parent = ui::CreateCanvas("List");
  auto first = ui::CreateUiObject("Row1", parent);
  auto second = ui::CreateUiObject("Row2", parent);
  // Gives the second row a child of its own, so a nested tree is removed as well.
  ui::CreateUiObject("Cell", second);
  PelbinExtensions::DestroyAllChildren(parent);
  EXPECT_TRUE(first && second);
  engine::Engine::Step();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  // The parent itself has to survive, left without children.
  EXPECT_TRUE(parent);
  EXPECT_TRUE(parent->Children().empty());
}
