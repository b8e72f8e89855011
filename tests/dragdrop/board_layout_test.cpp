/*
 * Adds frames to the drag board and checks the positions they are given, in rows of four, and how
 * a frame's width follows the tile dropped on it.
 */
#include <gtest/gtest.h>

#include "support/drag_board_fixture.h"

namespace {

using BoardLayout = DragBoardFixture;

TEST_F(BoardLayout, FiveFramesFillTheFirstRowAndWrapTheFifth) {
  for (int k = 0; k < 5; ++k) AddFrame();
  // Frames sit 100 apart; the fifth returns to x = -140, one row and 65 units lower.
  const ui::Vec2 expected[] = {{-140, 300}, {-40, 300}, {60, 300}, {160, 300}, {-140, 235}};
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(ui::RectOf(ddm_->AllPanels[k]->Owner())->anchoredPosition, expected[k]) << "frame " << k;
}

TEST_F(BoardLayout, SecondRowStartsOverWhenItIsFullToo) {
  for (int k = 0; k < 9; ++k) AddFrame();
  EXPECT_EQ(ui::RectOf(ddm_->AllPanels[7]->Owner())->anchoredPosition, (ui::Vec2{160, 235}));
  EXPECT_EQ(ui::RectOf(ddm_->AllPanels[8]->Owner())->anchoredPosition, (ui::Vec2{-140, 235}));
}

TEST_F(BoardLayout, FrameTakesItsTileWidthAndKeepsItWhenEmptied) {
  AddFrame();
  AddFrame();
  AddTile(160);
  DragToFrame("obj0", 0);
  EXPECT_EQ(ui::RectOf(ddm_->AllPanels[0]->Owner())->Size().x, 160);
  // The first frame's growth pushes its neighbour from x = -40 to 20.
  EXPECT_EQ(ui::RectOf(ddm_->AllPanels[1]->Owner())->anchoredPosition, (ui::Vec2{20, 300}));
  DragToFrame("obj0", 1);
  EXPECT_EQ(ddm_->IdManager, (std::vector<std::string>{"", "obj0"}));
  // The table shows frame 0 empty by now, yet its width stays at 160.
  EXPECT_EQ(ui::RectOf(ddm_->AllPanels[0]->Owner())->Size().x, 160);
}

}  // namespace
