/*
 * Keeps the best-ranked rooms up to a cap, and the list of them in creation order. A listed room's
 * rank sits in either kept_ or left_, and after Update no left rank is below a kept one. MoveIn
 * and MoveOut change orders_ and the list at the same index, which must stay in step.
 */
#include "service_logic/rooms/capped_room_list.h"

#include <algorithm>

namespace service_logic::rooms {

ListedRooms::Rooms& CappedRoomList::Writable() {
  if (list_.use_count() > 1) list_ = std::make_shared<ListedRooms::Rooms>(*list_);  // lists sent stay
  return *list_;
}

// For orders 2, 5 and 9, asking for 5 gives 1, and 7 gives 2, the place to insert it.
std::size_t CappedRoomList::PlaceOf(std::uint64_t order) const {
  return static_cast<std::size_t>(std::lower_bound(orders_.begin(), orders_.end(), order) - orders_.begin());
}

void CappedRoomList::MoveIn(Rank rank) {
  left_.erase(rank);
  kept_.insert(rank);
  const std::size_t place = PlaceOf(rank.second);
  orders_.insert(orders_.begin() + static_cast<std::ptrdiff_t>(place), rank.second);
  auto& list = Writable();
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), rooms_.at(rank.second).second);
}

void CappedRoomList::MoveOut(Rank rank) {
  kept_.erase(rank);
  left_.insert(rank);
  const std::size_t place = PlaceOf(rank.second);
  orders_.erase(orders_.begin() + static_cast<std::ptrdiff_t>(place));
  auto& list = Writable();
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(place));
}

void CappedRoomList::Update(std::size_t cap, std::uint64_t order, const RoomInfo* room) {
  const auto known = rooms_.find(order);
  if (known != rooms_.end() && room && kept_.count(known->second.first)) {
    const Rank rank = RankOf(order, *room);
    if (left_.empty() || rank < *left_.begin()) {  // stays kept: changed in place
      kept_.erase(known->second.first);
      kept_.insert(rank);
      known->second = {rank, *room};
      Writable()[PlaceOf(order)] = *room;
      return;
    }
  }
  if (known != rooms_.end()) {
    const Rank old = known->second.first;
    if (kept_.count(old)) MoveOut(old);
    // MoveOut has just put the rank here, so this removes it whichever set held it.
    left_.erase(old);
    rooms_.erase(known);
  }
  if (room) {
    const Rank rank = RankOf(order, *room);
    rooms_.emplace(order, std::pair{rank, *room});
    left_.insert(rank);
  }
  while (kept_.size() > cap) MoveOut(*kept_.rbegin());
  while (kept_.size() < cap && !left_.empty()) MoveIn(*left_.begin());
  // With cap 2 and open rooms of 1 and 3 players kept, a new open room of 2 replaces the one of 3.
  while (!left_.empty() && !kept_.empty() && *left_.begin() < *kept_.rbegin()) {
    const Rank worst = *kept_.rbegin();
    MoveIn(*left_.begin());
    MoveOut(worst);
  }
}

}  // namespace service_logic::rooms
