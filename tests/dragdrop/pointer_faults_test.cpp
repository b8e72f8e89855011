/*
 * Sends the drag board pointer input that is awkward or badly timed: drops on a shared edge,
 * settings changed in mid-drag, releases without a pick-up, foreign buttons and fingers, and tiles
 * destroyed or cleared while they glide. Most tests deliver raw events and step the engine between
 * them, because the drag, the drop and the glide progress with engine frames. Results are read
 * from PDown, IdManager, the tile positions and the drop listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "support/drag_board_fixture.h"

namespace {

using Ids = std::vector<std::string>;
using Input = ui::EventSystem::PointerInput;
using Kind = ui::EventSystem::Kind;

class PointerFaults : public DragBoardFixture {
 protected:
  static void Pointer(Kind kind, ui::Vec2 at, int pointerId = 0, int button = 0) {
    ui::EventSystem::Deliver(Input{kind, pointerId, button, at, 0});
  }
  ui::Vec2 TileAt(int n) const { return dragdrop::WorldPosition(*ddm_->AllObjects[n]->thisRT); }
};

TEST_F(PointerFaults, PivotOnTheSharedEdgeOfTwoFramesDropsIntoTheFirstOnly) {
  for (int k = 0; k < 3; ++k) AddFrame();
  for (int n = 0; n < 3; ++n) AddTile();
  PlaceInOrder({"obj0", "obj1"});
  int dropped = 0;
  ddm_->AllObjects[2]->OnDroppedSuccessfully.AddListener([&] { ++dropped; });
  // The midpoint of two neighbouring frame centres, so the tile's pivot touches both frames at
  // once.
  const ui::Vec2 edge = (FrameCentre(0) + FrameCentre(1)) * 0.5f;

  DragTo("obj2", edge);
  // Frame 0 takes obj2, and the tiles already placed move up one slot: obj0 from 0 to 1, obj1 from
  // 1 to 2. Had frame 1 accepted the drop as well, the listener would have counted 2.
  EXPECT_EQ(ddm_->IdManager, (Ids{"obj2", "obj0", "obj1"}));
  EXPECT_EQ(dropped, 1);
}

struct MidDragCase {
  const char* name;
  // Applied between the pick-up and the release. A plain function pointer is enough because the
  // lambdas below capture nothing.
  void (*change)(DragDropManager&);
};

class DragEnd : public PointerFaults, public ::testing::WithParamInterface<MidDragCase> {};

TEST_P(DragEnd, PointerUpEndsTheDragWhateverChangedMeanwhile) {
  AddFrame();
  AddFrame();
  AddTile();
  DragToFrame("obj0", 0);
  const ui::Vec2 from = TileAt(0);
  Pointer(Kind::Down, from);
  Pointer(Kind::Move, from + ui::Vec2{40, 0});
  engine::Engine::Step();
  ASSERT_TRUE(ddm_->AllObjects[0]->PDown);
  // The tile is already held here, so the change must not keep the coming release from ending the
  // drag.
  GetParam().change(*ddm_);

  Pointer(Kind::Up, FrameCentre(1));
  engine::Engine::StepSeconds(0.2);
  EXPECT_FALSE(ddm_->AllObjects[0]->PDown);
  EXPECT_EQ(ddm_->AllObjects[0]->Owner()->Parent(), board_);
  const ui::Vec2 still = TileAt(0);
  engine::Engine::StepFrames(3);
  // A far-off move after the release: a tile whose drag had not really ended would leave its place
  // for (900, 900).
  Pointer(Kind::Move, {900, 900});
  engine::Engine::StepFrames(3);
  EXPECT_EQ(TileAt(0), still) << "the tile still follows the pointer";
}

INSTANTIATE_TEST_SUITE_P(Cases, DragEnd,
                         ::testing::Values(MidDragCase{"UserControlTakenAway",
                                                       [](DragDropManager& m) {
                                                         m.AllObjects[0]->UserControl = false;
                                                       }},
                                           MidDragCase{"PanelLockedMeanwhile",
                                                       [](DragDropManager& m) {
                                                         m.AllPanels[0]->LockObject =
                                                             PanelSettings::ObjectLockStates::LockObject;
                                                       }}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PointerFaults, ReleaseWithoutPickUpDoesNothing) {
  AddFrame();
  AddFrame();
  auto tile = AddTile();
  DragToFrame("obj0", 0);
  // Locked for the press and unlocked again before the release, so the missing pick-up is the only
  // thing left that can stop the tile from moving to frame 1.
  ddm_->AllPanels[0]->LockObject = PanelSettings::ObjectLockStates::LockObject;
  int dropped = 0, failed = 0;
  tile->OnDroppedSuccessfully.AddListener([&] { ++dropped; });
  tile->OnDragDropFailed.AddListener([&] { ++failed; });

  Pointer(Kind::Down, TileAt(0));
  EXPECT_FALSE(tile->PDown);
  ddm_->AllPanels[0]->LockObject = PanelSettings::ObjectLockStates::DoNotLockObject;
  Pointer(Kind::Up, FrameCentre(1));
  engine::Engine::StepSeconds(0.2);
  EXPECT_EQ(ddm_->IdManager, (Ids{"obj0", ""}));
  // Neither listener may hear anything: a release without a drag counts neither as a drop nor as a
  // failure.
  EXPECT_EQ(dropped + failed, 0);
}

TEST_F(PointerFaults, OtherButtonsAndFingersNeitherPickUpNorRelease) {
  AddFrame();
  auto tile = AddTile();
  // Button 1 does not pick up. After the switch to Mobile, pointer 1 is ignored for both press and
  // release, while pointer 0 does both.
  Pointer(Kind::Down, TileAt(0), -1, 1);
  EXPECT_FALSE(tile->PDown);
  ddm_->TargetPlatform = DragDropManager::Platforms::Mobile;
  Pointer(Kind::Down, TileAt(0), 1, 0);
  EXPECT_FALSE(tile->PDown);
  Pointer(Kind::Down, TileAt(0), 0, 0);
  ASSERT_TRUE(tile->PDown);
  Pointer(Kind::Up, FrameCentre(0), 1, 0);
  EXPECT_TRUE(tile->PDown);
  Pointer(Kind::Up, FrameCentre(0), 0, 0);
  EXPECT_EQ(ddm_->IdManager, (Ids{"obj0"}));
}

TEST_F(PointerFaults, GripOffsetIsKeptInDoNotChangeMode) {
  AddFrame();
  auto tile = AddTile();
  ddm_->DraggingModes = DragDropManager::DragModes::DoNotChange;
  const ui::Vec2 grip = TileAt(0) + ui::Vec2{30, 10};
  Pointer(Kind::Down, grip);
  Pointer(Kind::Move, grip + ui::Vec2{50, 50});
  engine::Engine::Step();
  const ui::Vec2 at = TileAt(0);
  // The tile starts at grip - (30, 10) and the pointer travels (50, 50), so the tile ends at grip
  // + (20, 40) and the pointer still holds it at the same spot.
  EXPECT_NEAR(at.x, grip.x + 50 - 30, 1e-3);
  EXPECT_NEAR(at.y, grip.y + 50 - 10, 1e-3);
  Pointer(Kind::Up, grip + ui::Vec2{50, 50});
}

TEST_F(PointerFaults, DestroyedTilesStopTheirGlideAndDelayedPlacement) {
  for (int k = 0; k < 3; ++k) AddFrame();
  auto gliding = AddTile();
  AddTile();
  auto survivor = AddTile();
  gliding->ReturnSmoothly = true;
  ui::driver::Drag("Canvas/Board/obj0", {900, 100});
  ASSERT_TRUE(gliding->OnReturning);
  // At this point obj0 is gliding back from its failed drop and obj1 has just been released over
  // frame 0. Both are destroyed before the engine is stepped again, and the 1.5 seconds that
  // follow give any work still pending for them time to run.
  ui::driver::Drag("Canvas/Board/obj1", FrameCentre(0));
  engine::Destroy(gliding->Owner());
  engine::Destroy(ddm_->AllObjects[1]->Owner());
  engine::Engine::StepSeconds(1.5);
  // A Ref to a destroyed object tests false.
  EXPECT_FALSE(gliding);
  DragToFrame("obj2", 1);
  EXPECT_EQ(ddm_->IdManager[1], "obj2");
  EXPECT_TRUE(survivor->Dropped);
}

TEST_F(PointerFaults, RebuildStopsGlidesAndEmptiesTheLists) {
  AddFrame();
  auto tile = AddTile();
  tile->ReturnSmoothly = true;
  ui::driver::Drag("Canvas/Board/obj0", {900, 100});
  engine::Engine::StepFrames(5);
  ASSERT_TRUE(tile->OnReturning);
  const ui::Vec2 at = TileAt(0);

  ddm_->ClearBoard();
  EXPECT_TRUE(ddm_->AllObjects.empty() && ddm_->AllPanels.empty() && ddm_->IdManager.empty());
  engine::Engine::StepSeconds(1);
  EXPECT_FALSE(tile->OnReturning);
  // The tile outlives ClearBoard, since it can still be read here. It rests where the glide was
  // cut off, even after another second.
  EXPECT_EQ(dragdrop::WorldPosition(*tile->thisRT), at);
}

}  // namespace
