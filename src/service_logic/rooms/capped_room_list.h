#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "service_logic/rooms/messages.h"

namespace service_logic::rooms {

// The rooms a lobby sends while they outnumber its cap: the open ones first, the emptiest first,
// each kind in the order made, listed in the order made. Kept up to date room by room, so a
// change costs a few steps and the moves of one list, whatever the number of rooms.
class CappedRoomList {
 public:
  // The room made `order`-th is now `room` (null: no longer listed); `cap` rooms are kept.
  void Update(std::size_t cap, std::uint64_t order, const RoomInfo* room);
  // The kept rooms, shared with every list sent until the next change, which copies them first.
  std::shared_ptr<ListedRooms::Rooms> Shared() const { return list_; }

 private:
  // Lower ranks are kept first: open before closed, fewer players before more, older first.
  using Rank = std::pair<std::pair<bool, int>, std::uint64_t>;
  static Rank RankOf(std::uint64_t order, const RoomInfo& room) { return {{!room.isOpen, room.playerCount}, order}; }
  ListedRooms::Rooms& Writable();
  std::size_t PlaceOf(std::uint64_t order) const;
  // Each takes its rank as a copy: the set entry it may be given is erased on the way.
  void MoveIn(Rank rank);
  void MoveOut(Rank rank);

  std::unordered_map<std::uint64_t, std::pair<Rank, RoomInfo>> rooms_;  // every listed room
  std::set<Rank> kept_;
  std::set<Rank> left_;
  std::vector<std::uint64_t> orders_;  // of the kept rooms, ascending, beside list_
  std::shared_ptr<ListedRooms::Rooms> list_ = std::make_shared<ListedRooms::Rooms>();
};

}  // namespace service_logic::rooms
