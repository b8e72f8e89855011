/*
 * Drags tiles onto the frames of a board and compares the manager's table, IdManager, with the
 * expected one. The table has one entry per frame, the id of the tile holding that slot or an
 * empty string. Tests add frames and tiles first, set any special modes next, and then drag, since
 * each drop builds on the table left by the one before. Most of them also check the tiles'
 * positions, so that the table and the picture on screen cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/drag_board_fixture.h"

namespace {

using Ids = std::vector<std::string>;

class DropRules : public DragBoardFixture {
 protected:
  // Every tile named in a slot sits on its frame; every other tile is back in the pool.
  void ExpectTilesFollowTable() {
    for (size_t k = 0; k < ddm_->IdManager.size(); ++k) {
      if (ddm_->IdManager[k].empty()) continue;
      auto tile = ui::driver::Find("Canvas/Board/" + ddm_->IdManager[k]);
      // A failed ASSERT returns from this helper alone; the calling test carries on with its next
      // line.
      ASSERT_TRUE(tile) << ddm_->IdManager[k];
      // The positions are compared exactly, without a tolerance, so a tile still on its way to its
      // frame fails.
      EXPECT_EQ(ui::RectOf(tile)->anchoredPosition, ui::RectOf(ddm_->AllPanels[k]->Owner())->anchoredPosition)
          << "slot " << k;
    }
  }
};

struct InsertCase {
  const char* name;
  int frames;
  Ids placed;  // tiles dragged in order into the given frames ("" leaves a frame empty)
  std::string moved;
  int target;
  // The list must be as long as the number of frames, with "" for each empty slot.
  Ids expected;
};

class Insertion : public DropRules, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(Insertion, MovesTheIdsAndTheTilesTogether) {
  const auto& c = GetParam();
  for (int k = 0; k < c.frames; ++k) AddFrame();
  for (int n = 0; n < 5; ++n) AddTile();
  for (size_t k = 0; k < c.placed.size(); ++k) {
    // An empty name only skips its frame: {"obj0", "", "obj1", "obj2"} leaves slot 1 free and puts
    // obj1 in slot 2.
    if (!c.placed[k].empty()) {
      ASSERT_TRUE(DragToFrame(c.placed[k], static_cast<int>(k)));
    }
  }

  ASSERT_TRUE(DragToFrame(c.moved, c.target));
  EXPECT_EQ(ddm_->IdManager, c.expected);
  ExpectTilesFollowTable();
  // The table is checked right after the drop and again half a second later, once the delayed
  // refresh has had time to run.
  engine::Engine::StepSeconds(0.5);
  EXPECT_EQ(ddm_->IdManager, c.expected) << "the delayed refresh changed the table";
}

// Dropping on an occupied frame shifts tiles towards the free slot. When obj3 goes from slot 3 to
// slot 1, obj1 and obj2 each move one to the right. When obj0 goes from slot 0 to slot 2, obj1 and
// obj2 move one to the left. If only slot 1 is free and obj4 lands on slot 3, the tiles in slots 2
// and 3 move left to make room. A drop on an empty frame shifts nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Insertion,
    ::testing::Values(
        InsertCase{"NewTileBeforeTheSecond", 4, {"obj0", "obj1", "obj2"}, "obj4", 1, {"obj0", "obj4", "obj1", "obj2"}},
        InsertCase{
            "LastTileOntoTheSecond", 4, {"obj0", "obj1", "obj2", "obj3"}, "obj3", 1, {"obj0", "obj3", "obj1", "obj2"}},
        InsertCase{"FirstTileOntoTheEmptyFrame", 4, {"obj0", "obj1", "obj2"}, "obj0", 3, {"", "obj1", "obj2", "obj0"}},
        InsertCase{"FullBoardTileMovesRight",
                   4,
                   {"obj0", "obj1", "obj2", "obj3"},
                   "obj0",
                   2,
                   {"obj1", "obj2", "obj0", "obj3"}},
        InsertCase{"OnlyEmptyFrameBeforeTheTarget",
                   4,
                   {"obj0", "", "obj1", "obj2"},
                   "obj4",
                   3,
                   {"obj0", "obj1", "obj2", "obj4"}},
        InsertCase{"PressAndReleaseInPlace", 3, {"obj0", "obj1"}, "obj1", 1, {"obj0", "obj1", ""}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DropRules, TheTableFollowsEveryMoveOfAGame) {
  for (int k = 0; k < 4; ++k) AddFrame();
  for (int n = 0; n < 4; ++n) AddTile();
  // The moves form one sequence, each starting from the table of the row above. In the fifth, obj2
  // leaves slot 3 for slot 0, so obj1, obj3 and obj0 all move one to the right into the gap. The
  // last drops obj1 where it already is and changes nothing.
  const struct {
    const char* tile;
    int frame;
    Ids table;
  } moves[] = {
      {"obj0", 0, {"obj0", "", "", ""}},
      {"obj1", 0, {"obj1", "obj0", "", ""}},
      {"obj2", 3, {"obj1", "obj0", "", "obj2"}},
      {"obj3", 1, {"obj1", "obj3", "obj0", "obj2"}},
      {"obj2", 0, {"obj2", "obj1", "obj3", "obj0"}},
      {"obj1", 1, {"obj2", "obj1", "obj3", "obj0"}},
  };
  for (const auto& move : moves) {
    SCOPED_TRACE(std::string(move.tile) + " to frame " + std::to_string(move.frame));
    ASSERT_TRUE(DragToFrame(move.tile, move.frame));
    EXPECT_EQ(ddm_->IdManager, move.table);
    ExpectTilesFollowTable();
  }
}

TEST_F(DropRules, NoAllFilledNoticeWhileAFrameIsEmpty) {
  for (int k = 0; k < 4; ++k) AddFrame();
  for (int n = 0; n < 3; ++n) AddTile();
  PlaceInOrder({"obj0", "obj1", "obj2"});
  EXPECT_EQ(allFilled_, 0);
  // Moving obj0 to the last frame fills that one but empties frame 0, so three of the four are
  // still taken.
  DragToFrame("obj0", 3);
  EXPECT_EQ(allFilled_, 0);
  AddTile();
  DragToFrame("obj3", 0);
  // At least one notice is required; the exact number is left open.
  EXPECT_GT(allFilled_, 0);
}

TEST_F(DropRules, SwitchingTilesTradeFrames) {
  for (int k = 0; k < 2; ++k) AddFrame();
  auto a = AddTile();
  AddTile();
  a->SwitchObjects = true;
  PlaceInOrder({"obj0", "obj1"});
  DragToFrame("obj0", 1);
  EXPECT_EQ(ddm_->IdManager, (Ids{"obj1", "obj0"}));
  ExpectTilesFollowTable();
}

TEST_F(DropRules, ReplacedTileGoesBackToItsFirstPositionWhenNoFrameIsFree) {
  for (int k = 0; k < 2; ++k) AddFrame();
  for (int n = 0; n < 3; ++n) AddTile();
  // Read before any drag, while obj1 has not yet been moved by the test.
  const ui::Vec2 firstOfB = ddm_->AllObjects[1]->FirstPos;
  PlaceInOrder({"obj0", "obj1"});
  // Both frames are taken and obj2 comes from outside, so there is no free slot for obj1 to shift
  // into.
  DragToFrame("obj2", 1);
  EXPECT_EQ(ddm_->IdManager, (Ids{"obj0", "obj2"}));
  EXPECT_FALSE(ddm_->AllObjects[1]->Dropped);
  auto b = ui::driver::Find("Canvas/Board/obj1");
  const ui::Vec2 at = dragdrop::WorldPosition(*ui::RectOf(b));
  EXPECT_NEAR(at.x, firstOfB.x, 0.01);
  EXPECT_NEAR(at.y, firstOfB.y, 0.01);
}

TEST_F(DropRules, CollectingPanelGivesItsSlotToTheNewestTileAndBackToTheNextWhenItLeaves) {
  auto pile = AddFrame();
  pile->ObjectReplacement = PanelSettings::ObjectReplace::MultiObjectMode;
  AddFrame();
  for (int n = 0; n < 3; ++n) AddTile();
  // The table shows just the newest tile of the pile, while the pile's own list keeps them all in
  // order of arrival. When obj2 leaves for frame 1, slot 0 goes back to obj1. When obj1 then
  // follows, it takes frame 1 from obj2 and slot 0 falls to obj0.
  const struct {
    const char* tile;
    int frame;
    Ids table;
    Ids pile;
  } moves[] = {
      {"obj0", 0, {"obj0", ""}, {"obj0"}},
      {"obj1", 0, {"obj1", ""}, {"obj0", "obj1"}},
      {"obj2", 0, {"obj2", ""}, {"obj0", "obj1", "obj2"}},
      {"obj2", 1, {"obj1", "obj2"}, {"obj0", "obj1"}},
      {"obj1", 1, {"obj0", "obj1"}, {"obj0"}},
  };
  for (const auto& move : moves) {
    SCOPED_TRACE(std::string(move.tile) + " to frame " + std::to_string(move.frame));
    ASSERT_TRUE(DragToFrame(move.tile, move.frame));
    EXPECT_EQ(ddm_->IdManager, move.table);
    EXPECT_EQ(pile->PanelIdManager, move.pile);
  }
  EXPECT_EQ(DragDropManager::GetObjectPanel("obj0"), "panel0");
  EXPECT_EQ(DragDropManager::GetPanelObjects("panel0"), (Ids{"obj0"}));
}

TEST_F(DropRules, OnlyTheNewestTileOfACollectingPanelCanBePickedUp) {
  auto pile = AddFrame();
  pile->ObjectReplacement = PanelSettings::ObjectReplace::MultiObjectMode;
  AddFrame();
  auto under = AddTile();
  AddTile();
  PlaceInOrder({"obj0"});
  DragToFrame("obj1", 0);
  // By now obj1 lies on top and holds slot 0, so pressing obj0 must not start a pick-up.
  under->PointerDown("User");
  EXPECT_FALSE(under->PDown) << "the tile underneath holds no slot";
}

struct RefusalCase {
  const char* name;
  // A plain function pointer is enough because the cases pass lambdas that capture nothing. It
  // runs after the first two tiles are placed and before the third is dragged.
  void (*arrange)(DragDropManager&);
  bool onFrame;  // released over frame 1 (else far outside every frame)
};

class Refusal : public DropRules, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, SendsTheTileBackAndChangesNoSlot) {
  const auto& c = GetParam();
  for (int k = 0; k < 3; ++k) AddFrame();
  for (int n = 0; n < 3; ++n) AddTile();
  PlaceInOrder({"obj0", "obj1"});
  c.arrange(*ddm_);
  int failed = 0;
  ddm_->AllObjects[2]->OnDragDropFailed.AddListener([&] { ++failed; });
  // The starting point is taken just before the drag, since a refused tile has to come back to it.
  const ui::Vec2 start = dragdrop::WorldPosition(*ddm_->AllObjects[2]->thisRT);

  // Frame 1 holds obj1, and frame 2 is free. An accepted drop would therefore shift obj1 to the
  // right and change the table, so a refusal that does not work shows up.
  DragTo("obj2", c.onFrame ? FrameCentre(1) : ui::Vec2{1000, 100});
  EXPECT_EQ(ddm_->IdManager, (Ids{"obj0", "obj1", ""}));
  EXPECT_EQ(failed, 1);
  const ui::Vec2 at = dragdrop::WorldPosition(*ddm_->AllObjects[2]->thisRT);
  EXPECT_NEAR(at.x, start.x, 0.01);
  EXPECT_NEAR(at.y, start.y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusal,
                         ::testing::Values(RefusalCase{"OutsideEveryFrame", [](DragDropManager&) {}, false},
                                           RefusalCase{"OccupiedPanelThatRefuses",
                                                       [](DragDropManager& m) {
                                                         m.AllPanels[1]->ObjectReplacement =
                                                             PanelSettings::ObjectReplace::NotAllowed;
                                                       },
                                                       true},
                                           RefusalCase{"PanelOutsideTheFilter",
                                                       [](DragDropManager& m) {
                                                         m.AllObjects[2]->FilterPanels = true;
                                                         // panel0 is the first frame, so the drop on frame 1
                                                         // falls outside the list.
                                                         m.AllObjects[2]->AllowedPanels = {"panel0"};
                                                       },
                                                       true},
                                           RefusalCase{"FrameWhoseTileIsGliding",
                                                       [](DragDropManager& m) { m.AllObjects[1]->OnReturning = true; },
                                                       true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DropRules, SmoothReturnEndsExactlyOnTheStartAndBlocksPickUpUntilThen) {
  AddFrame();
  auto tile = AddTile();
  tile->ReturnSmoothly = true;
  const ui::Vec2 start = dragdrop::WorldPosition(*tile->thisRT);
  ui::driver::Drag("Canvas/Board/obj0", {900, 100});
  EXPECT_TRUE(tile->OnReturning);
  engine::Engine::StepFrames(10);
  // The press below proves something only while the tile is still gliding, so the test stops if
  // ten frames were enough to finish the return.
  ASSERT_TRUE(tile->OnReturning);
  int picked = 0;
  // The listener is added after the first drag, so the count covers the second press alone.
  tile->OnBeginDragging.AddListener([&] { ++picked; });
  ui::driver::Press("Canvas/Board/obj0");
  EXPECT_EQ(picked, 0);
  engine::Engine::StepSeconds(1.5);
  EXPECT_FALSE(tile->OnReturning);
  const ui::Vec2 at = dragdrop::WorldPosition(*tile->thisRT);
  // The tolerance is tighter than the 0.01 used for tiles that return without gliding: the glide
  // must finish on the start, not merely near it.
  EXPECT_NEAR(at.x, start.x, 1e-3);
  EXPECT_NEAR(at.y, start.y, 1e-3);
}

}  // namespace
