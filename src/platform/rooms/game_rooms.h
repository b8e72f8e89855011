#pragma once

#include "platform/rooms/local_room_service.h"
#include "platform/rooms/network_room_service.h"
#include "platform/rooms/room_client.h"

// The game's room service and the client it plays through, made at first use. A global reset
// ends both, so a second boot starts without rooms.
namespace platform::rooms {

// The setting that sends the client's rooms to a server (ws://host:port); unset, the client
// plays on the in-process service.
inline constexpr const char* kServerSetting = "LEXIQUOR_SERVER";

LocalRoomService& Service();
// Over the network when LEXIQUOR_SERVER is set (read when the client is made) and the server
// accepts a connection then, else on Service().
RoomClient& Client();
// Options of the service and the client made at next use (tests: a service clock or a device
// clock of their own). Ends those that exist.
void Configure(ServerOptions service, ClientOptions client);
// Ends the client and the services while the engine still runs (a stop of the game: the links
// say goodbye and their threads end before the process's statics go).
void End();
// Who the client logs in on a server as: the device identity (the player layer fills it).
void SetDeviceIdentity(NetworkRoomService::IdentitySource source);

}  // namespace platform::rooms
