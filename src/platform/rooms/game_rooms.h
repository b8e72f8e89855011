#pragma once

#include "platform/rooms/local_room_service.h"
#include "platform/rooms/room_client.h"

// The game's room service and the client it plays through, made at first use. A global reset
// ends both, so a second boot starts without rooms.
namespace platform::rooms {

LocalRoomService& Service();
RoomClient& Client();

}  // namespace platform::rooms
