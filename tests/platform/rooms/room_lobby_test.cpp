/*
 * Drives a lobby through a scripted history of room changes and checks after each one that its
 * members were told what the service now lists. One client is a member from the start and leaves
 * midway; the other joins before that and stays to the end. The steps build on one another, so
 * adding, removing or moving one changes the names expected of those after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/room_fixture.h"

using namespace platform::rooms;

namespace {

// Joins the names with single spaces, adding one only before a second or later name, so two rooms
// give "100001 100003" and no rooms give an empty string.
std::string Names(const std::vector<RoomInfo>& rooms) {
  std::string names;
  for (const auto& room : rooms) names += (names.empty() ? "" : " ") + room.name;
  return names;
}

}  // namespace

using RoomLobby = RoomFixture;

// After each step of a lobby's history, every member's list is the one built afresh from the
// service's rooms.
TEST_F(RoomLobby, EveryMembersListFollowsTheRoomsThroughALobbysHistory) {
  auto& early = Connected();
  auto earlyEvents = RoomEvents::On(early);
  early.JoinLobby();
  auto& late = Connected();
  auto lateEvents = RoomEvents::On(late);
  // Filled in by the steps as they run. The lambdas capture them by reference, since they are
  // still null when the table is built.
  RoomClient* first = nullptr;
  RoomClient* hidden = nullptr;
  RoomClient* third = nullptr;
  RoomClient* second = nullptr;

  struct Step {
    const char* what;
    std::function<void()> act;
    const char* listed;  // the names the service lists afterwards
  };
  const std::vector<Step> steps = {
      {"a room is made", [&] { first = &InRoom("100001", {.maxPlayers = 2}); }, "100001"},
      {"a hidden room is made", [&] { hidden = &InRoom("100002", {.isVisible = false}); }, "100001"},
      {"another room is made", [&] { third = &InRoom("100003"); }, "100001 100003"},
      {"the first room fills", [&] { second = &InRoom("100001"); }, "100001 100003"},
      {"a room closes", [&] { third->SetRoomOpen(false); }, "100001 100003"},
      {"the hidden room shows in its place", [&] { hidden->SetRoomVisible(true); }, "100001 100002 100003"},
      {"a player joins the hidden room", [&] { InRoom("100002"); }, "100001 100002 100003"},
      {"a player leaves a room", [&] { second->LeaveRoom(); }, "100001 100002 100003"},
      {"a member joins the lobby late", [&] { late.JoinLobby(); }, "100001 100002 100003"},
      {"a room hides", [&] { first->SetRoomVisible(false); }, "100002 100003"},
      {"a room empties", [&] { third->LeaveRoom(); }, "100002"},
      {"a lobby member leaves for a room", [&] { early.JoinOrCreateRoom("100004"); }, "100002 100004"},
      {"the hidden room shows again", [&] { first->SetRoomVisible(true); }, "100001 100002 100004"},
      {"a room's players disconnect", [&] { hidden->Disconnect(); }, "100001 100002 100004"},
      {"the first room's player leaves", [&] { first->LeaveRoom(); }, "100002 100004"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    engine::Engine::StepFrames(3);
    const auto expected = Service().Server().VisibleRooms("1.0");
    // The service's own list is held against the names written by hand; the members' lists are
    // then compared with it in full.
    EXPECT_EQ(Names(expected), step.listed);
    // A client outside the lobby is skipped, as its last list may be out of date.
    if (early.InLobby()) {
      ASSERT_FALSE(earlyEvents->roomLists.empty());
      EXPECT_EQ(earlyEvents->roomLists.back(), expected);
    }
    if (late.InLobby()) {
      ASSERT_FALSE(lateEvents->roomLists.empty());
      EXPECT_EQ(lateEvents->roomLists.back(), expected);
    }
  }
  // the counts and flags as well as the names
  const auto& last = lateEvents->roomLists.back();
  ASSERT_EQ(last.size(), 2u);
  // Room 100002 had two players until one disconnected, and 100004 holds only the early lobby
  // member.
  EXPECT_EQ(last[0].playerCount, 1);
  EXPECT_EQ(last[1].playerCount, 1);
  EXPECT_TRUE(last[0].isOpen);
}
