/*
 * Gives a lobby's room list value behaviour over shared storage, and turns refusal and disconnect
 * enums into their names. Copies of a ListedRooms point at one vector until push_back detaches the
 * copy being changed.
 */
#include "service_logic/rooms/messages.h"

namespace service_logic::rooms {

ListedRooms::ListedRooms(std::initializer_list<RoomInfo> rooms) : ListedRooms(Rooms(rooms)) {}

ListedRooms::ListedRooms(Rooms rooms) : shared_(std::make_shared<Rooms>(std::move(rooms))) {}

const ListedRooms::Rooms& ListedRooms::Get() const {
  // A list that was never given rooms has a null pointer and reads as this one empty vector.
  static const Rooms kNone;
  return shared_ ? *shared_ : kNone;
}

void ListedRooms::push_back(RoomInfo room) {
  // The count is 0 for a null list and above 1 for a shared one; both get a vector of their own
  // before the write.
  if (shared_.use_count() != 1) shared_ = std::make_shared<Rooms>(Get());
  shared_->push_back(std::move(room));
}

std::string_view Name(RefusalReason reason) {
  switch (reason) {
    case RefusalReason::ExpectedValuesDiffer: return "ExpectedValuesDiffer";
    case RefusalReason::NotOwner: return "NotOwner";
    case RefusalReason::WrongType: return "WrongType";
    case RefusalReason::TooLong: return "TooLong";
    case RefusalReason::TooManyKeys: return "TooManyKeys";
    case RefusalReason::NotInRoom: return "NotInRoom";
  }
  // Reached only by a number outside the enum, as each enumerator returns above.
  return "";
}

std::string_view Name(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
    case DisconnectCause::ClientTimeout: return "ClientTimeout";
    case DisconnectCause::ServerTimeout: return "ServerTimeout";
  }
  return "";
}

}  // namespace service_logic::rooms
