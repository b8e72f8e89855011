#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle_net/photon_connector.h"
#include "battle_net/photon_params.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "platform/rooms/room.h"
#include "platform/rooms/room_client.h"

class PlayerPhotonView;

// The battle's connection to the room service: the callback target, the views of the match,
// connecting and disconnecting, the match state and the making of the views.
class PhotonService {
 public:
  PhotonService() = delete;

  static constexpr double kConnectTimeoutSeconds = 10;
  static inline const std::string kViewTemplate = "Photon/PlayerPhotonView";

  // The game's room client.
  static platform::rooms::RoomClient& Client();
  // Made at first use with the matchmaking actions, and registered with the client.
  static PhotonConnector& Instance();
  // The views of the current match in the order they were made; a view leaves it when it is
  // destroyed.
  static inline std::vector<engine::Ref<PlayerPhotonView>> PlayerList;

  // A routine: ends any connection, then connects and waits up to 10 s of game time; without a
  // connection by then, disconnects and switches to offline mode. `onDone` gets whether the
  // service was reached.
  static engine::Routine Connect(std::function<void(bool)> onDone = {});
  // A routine: asks for a disconnection when connected and waits until it has completed.
  static engine::Routine DisconnectIfNeeded();
  // Asks for a disconnection without waiting. A disconnection the game asked for is reported
  // with the cause DisconnectByClientLogic.
  static void RequestDisconnect();

  // The service's clock as this client knows it, in Unix seconds: the one clock both players'
  // stamps are taken from.
  static std::int64_t NowUnixSeconds();
  static GameState GetGameState();
  // On the master client only: makes a view room object for `newPlayer`, or for the AI
  // opponent when null; nothing once the match has two.
  static void GeneratePlayerPhotonViewIfMasterClient(const platform::rooms::Player* newPlayer);
  // Stamps the room's CreateAt with now unless it has one.
  static void StampCreateAtIfNeeded();

  // After a refused join, room lists start no join until RetryJoin, which joins from the
  // latest list, passing over the rooms that refused.
  static void HoldJoins();
  static void RetryJoin();
};

class PhotonNetworkExtension {
 public:
  PhotonNetworkExtension() = delete;

  // The first open room with fewer than two players, else a new six-digit name.
  static std::string GenerateRoomName(const std::vector<platform::rooms::RoomInfo>& rooms);
  static PhotonConnectState GetConnectState();
};
