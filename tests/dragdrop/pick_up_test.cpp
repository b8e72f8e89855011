/*
 * Presses and releases a simulated pointer on the tiles of a drag board to check when a press
 * picks a tile up and where the tile goes then. Input passes through the event system, PDown shows
 * whether the tile took the press, and IdManager is read once the engine has been stepped past the
 * drop.
 */
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "support/drag_board_fixture.h"

namespace {

using Input = ui::EventSystem::PointerInput;
using Kind = ui::EventSystem::Kind;
using Lock = PanelSettings::ObjectLockStates;

class PickUp : public DragBoardFixture {
 protected:
  static void Pointer(Kind kind, ui::Vec2 at) { ui::EventSystem::Deliver(Input{kind, 0, 0, at, 0}); }
  ui::Vec2 TileAt(int n) const { return dragdrop::WorldPosition(*ddm_->AllObjects[n]->thisRT); }
};

struct LockCase {
  const char* name;
  bool dropped;  // lies in frame 0 before the press
  Lock panelLock;
  bool objectLock;
  bool picked;
};

class LockTest : public PickUp, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTest, DecidesWhetherAPressPicksTheTileUp) {
  const auto& c = GetParam();
  AddFrame();
  AddFrame();
  auto tile = AddTile();
  if (c.dropped) {
    ASSERT_TRUE(DragToFrame("obj0", 0));
  }
  // The locks are set only after the setup drag, so they bear on the press below and not on how
  // the tile got into frame 0.
  ddm_->AllPanels[0]->LockObject = c.panelLock;
  tile->LockObject = c.objectLock;

  Pointer(Kind::Down, TileAt(0));
  EXPECT_EQ(tile->PDown, c.picked);
  Pointer(Kind::Up, FrameCentre(1));
  engine::Engine::StepSeconds(0.2);
  // A refused press also makes the later release do nothing, so frame 1 stays empty.
  EXPECT_EQ(ddm_->IdManager[1], c.picked ? "obj0" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockTest,
    ::testing::Values(LockCase{"PlacedAndFree", true, Lock::UseObjectSettings, false, true},
                      LockCase{"PlacedAndLockedByItself", true, Lock::UseObjectSettings, true, false},
                      LockCase{"PlacedOnALockingPanel", true, Lock::LockObject, false, false},
                      LockCase{"PanelOverridesTheTilesLock", true, Lock::DoNotLockObject, true, true},
                      LockCase{"NotPlacedYetIgnoresItsLock", false, Lock::LockObject, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PickUp, TheTileJumpsToThePointerOnTheFirstFrameOfTheDrag) {
  AddFrame();
  auto tile = AddTile();
  const ui::Vec2 grip = TileAt(0) + ui::Vec2{30, 10};
  Pointer(Kind::Down, grip);
  engine::Engine::Step();
  // The grip is (30, 10) off the tile's position. One engine step, without a Move event, puts that
  // position on the pointer itself and drops the offset.
  EXPECT_EQ(TileAt(0), grip);
  EXPECT_EQ(tile->Owner()->Parent(), ddm_->SecondCanvas) << "dragged above the board";
  Pointer(Kind::Up, grip);
}

}  // namespace
