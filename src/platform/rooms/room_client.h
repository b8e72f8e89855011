#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "platform/rooms/local_room_service.h"
#include "platform/rooms/messages.h"
#include "platform/rooms/room.h"
#include "platform/rooms/room_callbacks.h"
#include "platform/rooms/room_host.h"
#include "platform/rooms/room_view.h"
#include "service_logic/rooms/sequenced_inbox.h"

namespace platform::rooms {

enum class ClientState {
  Disconnected,
  Connecting,
  ConnectedToMaster,
  JoiningLobby,
  InLobby,
  Joining,
  InRoom,
  Disconnecting
};
std::string_view Name(ClientState state);

struct ClientOptions {
  // Nothing heard from the service for this long ends the connection.
  double timeoutSeconds = 10;
  double pingIntervalSeconds = 1;
  // How often the room objects this client controls send their stream.
  int streamsPerSecond = 10;
  // The device's clock in Unix milliseconds; the wall clock when empty.
  std::function<std::int64_t()> deviceClock;
};

class NetworkRoomService;

// What the game calls to play in rooms of a LocalRoomService or, over WebSocket links, of a
// NetworkRoomService's server. Calls and the test controls are
// for the main thread. Every answer and event reaches the callback targets on the main loop in
// a later frame; the only hooks run inside a call are those of InstantiateRoomObject. A client
// must not be destroyed from one of its own callbacks.
class RoomClient {
 public:
  explicit RoomClient(LocalRoomService& service, ClientOptions options = {});
  explicit RoomClient(NetworkRoomService& service, ClientOptions options = {});
  // Leaves the service as a disconnect would, without reporting it.
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  // Connection. Only clients of the same game version see each other's rooms.
  bool Connect(const std::string& gameVersion);
  // Ends the connection or the offline mode from any state; OnDisconnected follows in the next
  // frame, whether or not the service can be reached. Nothing happens when already disconnected.
  void Disconnect();
  // Offline mode reports a connection (OnConnectedToMaster follows) but joins no lobby or room.
  // It can be switched on only while disconnected; Disconnect ends it.
  bool SetOfflineMode(bool offline);
  bool OfflineMode() const { return offline_; }
  ClientState State() const { return state_; }
  // From Connect (or offline mode) until a disconnection has completed.
  bool IsConnected() const { return offline_ || state_ != ClientState::Disconnected; }
  // Ready for matchmaking: connected to the service (or offline) and not between two states.
  bool IsConnectedAndReady() const;
  const std::string& GameVersion() const { return gameVersion_; }

  // Matchmaking.
  bool JoinLobby();
  bool InLobby() const { return state_ == ClientState::InLobby; }
  // Joins the room of that name, or makes it with `options` when there is none.
  bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options = {});
  bool InRoom() const { return state_ == ClientState::InRoom; }
  // Leaves the room at once and stays connected: the others hear the player leave, the room's
  // objects here are destroyed, and OnLeftRoom then OnConnectedToMaster follow. The local
  // player's table is kept for the next join.
  bool LeaveRoom();
  const Room* CurrentRoom() const { return room_ ? &*room_ : nullptr; }

  // Players. The local player's table can be written at any time; outside a room (and while
  // disconnecting from one) it is kept and sent with the next join.
  const Player& LocalPlayer() const;
  bool IsMasterClient() const { return room_ && room_->masterClientId == localActor_ && localActor_ != 0; }
  void SetLocalPlayerProperties(const PropertyTable& changes);
  // Removes those keys of the local player's table; none named removes them all.
  void RemoveLocalPlayerProperties(const std::vector<std::string>& keys = {});
  // Sends a write of another player's table (the service refuses it); the local player's goes
  // to SetLocalPlayerProperties.
  bool SetPlayerProperties(int actorNumber, const PropertyTable& changes);

  // The room's table. A plain write shows here at once; one with expected values applies only
  // when the service finds them all (null: the key is absent), and shows when it answers. Tables
  // handed over as temporaries are sent without a copy.
  bool SetRoomProperties(PropertyTable changes, PropertyTable expected = {});
  bool SetRoomOpen(bool isOpen);
  bool SetRoomVisible(bool isVisible);

  // Room objects, made by the master client from an object template (assets) and
  // made by the service on every client of the room, later joiners included. They are
  // controlled by the master client and pass to the next one with it.
  engine::Ref<engine::GameObject> InstantiateRoomObject(const std::string& templateAddress);
  std::vector<engine::Ref<RoomView>> RoomObjects() const;

  // The service's clock, as this client estimates it from its own device clock.
  std::int64_t ServerUnixMilliseconds() const;
  std::int64_t ServerUnixSeconds() const;

  void AddCallbackTarget(const std::shared_ptr<RoomCallbacks>& target);
  void RemoveCallbackTarget(const std::shared_ptr<RoomCallbacks>& target);

  // The link to the service (tests; the in-process service's links only).
  void SetLatencyFrames(int frames);
  void SetJitterFrames(int frames);
  void SetLinkLost(bool lost);
  const LinkConditions& Conditions() const { return conditions_; }

 private:
  friend class RoomHost;

  RoomClient(std::shared_ptr<RoomHost> host, ClientOptions options);
  void Deliver(ServerPacket packet);
  void Tick();
  void LinkLost(const std::string& why);
  void Send(ClientMessage message);
  template <class F>
  void Notify(F&& call);
  void Later(std::function<void()> work);
  std::int64_t DeviceNow() const;
  void SyncClock(std::int64_t sentAt, std::int64_t serverTime);
  void DropLink(bool sayBye);
  void Finish(DisconnectCause cause);
  void LeaveRoomHere();
  void ForgetRoom();
  Player* LocalInRoom();
  engine::Ref<engine::GameObject> MakeRoomObject(const RoomObjectRecord& record, bool mine);
  void SendStreams();

  void Handle(down::Welcome& message);
  void Handle(down::Pong& message);
  void Handle(down::LobbyJoined& message);
  void Handle(down::RoomList& message);
  void Handle(down::RoomJoined& message);
  void Handle(down::JoinFailed& message);
  void Handle(down::PlayerEntered& message);
  void Handle(down::PlayerLeft& message);
  void Handle(down::MasterSwitched& message);
  void Handle(down::RoomPropertiesChanged& message);
  void Handle(down::PlayerPropertiesChanged& message);
  void Handle(down::RoomFlagsChanged& message);
  void Handle(down::Refused& message);
  void Handle(down::RoomObjectCreated& message);
  void Handle(down::Stream& message);
  void Handle(down::Disconnected& message);

  // What every frame reads, side by side and first: a write, a packet taken in and a tick each
  // read a few cache lines of it.
  ClientState state_ = ClientState::Disconnected;
  int localActor_ = 0;
  std::shared_ptr<RoomLink> link_;
  std::uint64_t nextSequence_ = 1;
  std::uint64_t session_ = 0;  // changes whenever a connection starts or ends
  double lastHeardAt_ = 0;
  double lastPingAt_ = 0;
  double nextStreamAt_ = 0;
  std::vector<std::pair<std::int64_t, std::function<void()>>> later_;  // frame of the call, work
  std::vector<std::weak_ptr<RoomCallbacks>> targets_;
  ClientOptions options_;  // its numbers first
  // Read by no frame; they place room_'s table and the inbox's head in one cache line.
  ClientState stateBeforeJoin_ = ClientState::ConnectedToMaster;
  bool offline_ = false;
  std::optional<Room> room_;                        // its table last, beside its flag
  SequencedInbox<ServerMessage> inbox_;             // its head first, in room_'s last cache line
  std::optional<std::int64_t> disconnectingSince_;  // frame of the Disconnect call
  std::map<int, engine::Ref<RoomView>> views_;

  std::shared_ptr<RoomHost> core_;

  LinkConditions conditions_;
  std::string gameVersion_;
  Player localPlayer_{0, true, {}};  // outside a room
  PropertyTable unsentLocal_;        // written after the join was asked for
  int madeObjects_ = 0;
  std::int64_t clockOffset_ = 0;  // service clock minus device clock
};

}  // namespace platform::rooms
