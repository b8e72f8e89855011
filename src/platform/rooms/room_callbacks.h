#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rooms/messages.h"
#include "platform/rooms/room.h"

namespace platform::rooms {

// What a room client reports. Every callback runs on the main loop in a frame after the call
// or the message that caused it, never inside a call of the client.
class RoomCallbacks {
 public:
  virtual ~RoomCallbacks() = default;

  virtual void OnConnected() {}
  // Ready for matchmaking; also when offline mode is switched on.
  virtual void OnConnectedToMaster() {}
  virtual void OnDisconnected(DisconnectCause /*cause*/) {}
  virtual void OnJoinedLobby() {}
  // Every visible room of the lobby: right after the lobby join and after every change.
  virtual void OnRoomListUpdate(const std::vector<RoomInfo>& /*rooms*/) {}
  virtual void OnCreatedRoom() {}
  virtual void OnJoinedRoom() {}
  virtual void OnJoinRoomFailed(std::int16_t /*code*/, const std::string& /*message*/) {}
  virtual void OnLeftRoom() {}
  virtual void OnPlayerEnteredRoom(const Player& /*player*/) {}
  virtual void OnPlayerLeftRoom(const Player& /*player*/) {}
  // The entries written, a removed key as null.
  virtual void OnRoomPropertiesUpdate(const PropertyTable& /*changes*/) {}
  virtual void OnPlayerPropertiesUpdate(const Player& /*player*/, const PropertyTable& /*changes*/) {}
  virtual void OnMasterClientSwitched(const Player& /*newMaster*/) {}
  // A write of this client that the service refused; the client's copy is back to the
  // service's values.
  virtual void OnPropertiesRefused(const PropertyRefusal& /*refusal*/) {}
};

}  // namespace platform::rooms
