/*
 * Turns each callback of the room client into a log line and then a call of the matching chain,
 * with the arguments passed on unchanged. The log line comes first, so it stands ahead of anything
 * the listeners log about the same event. The class takes no decisions about the match; that is
 * left to the listeners on the chains.
 */
#include "battle_net/photon_connector.h"

#include "base/log/log.h"

namespace {
void Heard(const char* event) { base::log::Info(std::string("[") + event + "]"); }
}  // namespace

void PhotonConnector::OnConnected() {
  Heard("OnConnected");
  OnConnectedCB();
}

void PhotonConnector::OnConnectedToMaster() {
  Heard("OnConnectedToMaster");
  OnConnectedToMasterCB();
}

void PhotonConnector::OnDisconnected(platform::rooms::DisconnectCause cause) {
  Heard("OnDisconnected");
  OnDisconnectedCB(cause);
}

void PhotonConnector::OnJoinedLobby() {
  Heard("OnJoinedLobby");
  OnJoinedLobbyCB();
}

void PhotonConnector::OnRoomListUpdate(const std::vector<platform::rooms::RoomInfo>& rooms) {
  Heard("OnRoomListUpdate");
  OnReceivedRoomListUpdateCB(rooms);
}

void PhotonConnector::OnCreatedRoom() {
  Heard("OnCreatedRoom");
  OnCreatedRoomCB();
}

void PhotonConnector::OnJoinedRoom() {
  Heard("OnJoinedRoom");
  OnJoinedRoomCB();
}

// Only the event's name is logged here; the code and the message reach the log through
// PhotonScene::OnJoinFailed.
void PhotonConnector::OnJoinRoomFailed(std::int16_t code, const std::string& message) {
  Heard("OnJoinRoomFailed");
  OnPhotonJoinRoomFailedCB(code, message);
}

void PhotonConnector::OnLeftRoom() {
  Heard("OnLeftRoom");
  OnLeftRoomCB();
}

void PhotonConnector::OnPlayerEnteredRoom(const Player& player) {
  Heard("OnPlayerEnteredRoom");
  OnPlayerEnteredRoomCB(player);
}

void PhotonConnector::OnPlayerLeftRoom(const Player& player) {
  Heard("OnPlayerLeftRoom");
  OnPlayerLeftRoomCB(player);
}

void PhotonConnector::OnRoomPropertiesUpdate(const PropertyTable& changes) {
  Heard("OnRoomPropertiesUpdate");
  OnPhotonCustomRoomPropertiesChangedCB(changes);
}

void PhotonConnector::OnPlayerPropertiesUpdate(const Player& player, const PropertyTable& changes) {
  Heard("OnPlayerPropertiesUpdate");
  OnPhotonPlayerPropertiesChangedCB(player, changes);
}

void PhotonConnector::OnMasterClientSwitched(const Player& newMaster) {
  Heard("OnMasterClientSwitched");
  OnMasterClientSwitchedCB(newMaster);
}

void PhotonConnector::OnPropertiesRefused(const platform::rooms::PropertyRefusal& refusal) {
  Heard("OnPropertiesRefused");
  OnPropertiesRefusedCB(refusal);
}

// Empties these five chains for every listener, not just for the match. The join-failed and
// refused chains are left alone, so a listener there has to remove its own action, as
// PhotonScene::RemoveHandlers does.
void PhotonConnector::ClearMatchActions() {
  OnJoinedRoomCB.Clear();
  OnPlayerEnteredRoomCB.Clear();
  OnPlayerLeftRoomCB.Clear();
  OnDisconnectedCB.Clear();
  OnPhotonCustomRoomPropertiesChangedCB.Clear();
}
