#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle_net/delegate.h"
#include "platform/rooms/room_callbacks.h"

// The battle's callback target of the game's room client: logs each event by name in square
// brackets and passes it on to the chain of actions of its field. Any part of the game may add
// to a field, remove its own action or clear it.
class PhotonConnector : public platform::rooms::RoomCallbacks {
 public:
  using Player = platform::rooms::Player;
  using PropertyTable = platform::rooms::PropertyTable;

  Delegate<> OnConnectedCB;
  Delegate<> OnConnectedToMasterCB;
  Delegate<> OnJoinedLobbyCB;
  Delegate<const std::vector<platform::rooms::RoomInfo>&> OnReceivedRoomListUpdateCB;
  Delegate<> OnJoinedRoomCB;
  Delegate<const PropertyTable&> OnPhotonCustomRoomPropertiesChangedCB;
  Delegate<const Player&> OnPlayerEnteredRoomCB;
  Delegate<const Player&> OnPlayerLeftRoomCB;
  Delegate<> OnLeftRoomCB;
  Delegate<const Player&, const PropertyTable&> OnPhotonPlayerPropertiesChangedCB;
  Delegate<const Player&> OnMasterClientSwitchedCB;
  Delegate<> OnCreatedRoomCB;
  Delegate<platform::rooms::DisconnectCause> OnDisconnectedCB;
  Delegate<std::int16_t, const std::string&> OnPhotonJoinRoomFailedCB;
  Delegate<const platform::rooms::PropertyRefusal&> OnPropertiesRefusedCB;

  // Clears the actions a match listens with (joined, entered, left, disconnected, room
  // properties), so leaving and disconnecting no longer reach it.
  void ClearMatchActions();

  void OnConnected() override;
  void OnConnectedToMaster() override;
  void OnDisconnected(platform::rooms::DisconnectCause cause) override;
  void OnJoinedLobby() override;
  void OnRoomListUpdate(const std::vector<platform::rooms::RoomInfo>& rooms) override;
  void OnCreatedRoom() override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(std::int16_t code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const Player& player) override;
  void OnPlayerLeftRoom(const Player& player) override;
  void OnRoomPropertiesUpdate(const PropertyTable& changes) override;
  void OnPlayerPropertiesUpdate(const Player& player, const PropertyTable& changes) override;
  void OnMasterClientSwitched(const Player& newMaster) override;
  void OnPropertiesRefused(const platform::rooms::PropertyRefusal& refusal) override;
};
