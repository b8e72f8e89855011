/*
 * Tests the capped list of rooms by comparing it, after each random change, with a plain
 * recalculation of the same rule from a map of all rooms. Update receives the cap, the room's
 * creation order and the room, or null when it is gone; Shared returns the current list. A second
 * test checks that a list handed out earlier is unaffected by later updates.
 */
#include "service_logic/rooms/capped_room_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

using service_logic::rooms::CappedRoomList;
using service_logic::rooms::RoomInfo;

namespace {

// The rule worked out afresh: open rooms first, the emptiest first, each kind in the order
// made; the first `cap` of them, listed in the order made.
std::vector<RoomInfo> Expected(const std::map<std::uint64_t, RoomInfo>& rooms, std::size_t cap) {
  // The map yields rooms by creation order, and the stable sort below relies on that to settle
  // ties.
  std::vector<std::pair<std::uint64_t, RoomInfo>> all(rooms.begin(), rooms.end());
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    // False sorts before true, so an open room with 2 players (false, 2) comes ahead of a closed
    // one with 1 (true, 1).
    return std::pair(!a.second.isOpen, a.second.playerCount) < std::pair(!b.second.isOpen, b.second.playerCount);
  });
  if (all.size() > cap) all.resize(cap);
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RoomInfo> kept;
  kept.reserve(all.size());
  for (auto& [order, room] : all) kept.push_back(room);
  return kept;
}

TEST(CappedRoomList, KeepsWhatTheRuleWorkedOutAfreshWouldKeepAfterEveryChange) {
  for (const std::size_t cap : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
    SCOPED_TRACE("cap " + std::to_string(cap));
    // A fixed seed for each cap, so a failing step comes up again on the next run.
    std::mt19937 random(static_cast<unsigned>(cap) + 11);
    CappedRoomList list;
    std::map<std::uint64_t, RoomInfo> rooms;
    std::uint64_t nextOrder = 1;
    for (int step = 0; step < 3000; ++step) {
      const int what = static_cast<int>(random() % 4);
      if (what == 0 || rooms.empty()) {  // a room is made
        const std::uint64_t order = nextOrder++;
        RoomInfo room{"r" + std::to_string(order), 1, 2, true};
        rooms[order] = room;
        list.Update(cap, order, &room);
      } else {
        auto at = rooms.begin();
        std::advance(at, random() % rooms.size());
        if (what == 1) {  // it goes
          const std::uint64_t order = at->first;
          rooms.erase(at);
          list.Update(cap, order, nullptr);
        } else {  // players come or go, or it opens or closes
          RoomInfo& room = at->second;
          // The new count can equal the old one, so updates that change nothing are covered too.
          if (what == 2) room.playerCount = 1 + static_cast<int>(random() % 2);
          if (what == 3) room.isOpen = !room.isOpen;
          list.Update(cap, at->first, &room);
        }
      }
      const auto sent = list.Shared();
      ASSERT_EQ(*sent, Expected(rooms, cap)) << "after step " << step;
    }
  }
}

TEST(CappedRoomList, AListHandedOutNeverChangesAfterwards) {
  CappedRoomList list;
  RoomInfo a{"a", 1, 2, true};
  RoomInfo b{"b", 1, 2, true};
  list.Update(2, 1, &a);
  // Taken before the updates, so it must keep one room with one player.
  const auto sent = list.Shared();
  list.Update(2, 2, &b);
  a.playerCount = 2;
  list.Update(2, 1, &a);
  EXPECT_EQ(*sent, (std::vector<RoomInfo>{{"a", 1, 2, true}}));
  EXPECT_EQ(*list.Shared(), (std::vector<RoomInfo>{{"a", 2, 2, true}, {"b", 1, 2, true}}));
}

}  // namespace
