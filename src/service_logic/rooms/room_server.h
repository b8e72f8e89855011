#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "service_logic/rooms/capped_room_list.h"
#include "service_logic/rooms/messages.h"
#include "service_logic/rooms/sequenced_inbox.h"

namespace service_logic::rooms {

struct ServerOptions {
  std::int64_t timeoutMilliseconds = 10'000;
  std::size_t maxTextBytes = 1024;
  std::size_t maxKeyBytes = 64;
  std::size_t maxKeys = 64;
  std::size_t maxNameBytes = 64;
  std::size_t maxStreamValues = 16;
  // The most rooms a lobby's list names, so that its packet stays under the wire's cap: past
  // it the list keeps the open rooms with the fewest players, in the order they were made.
  std::size_t maxListedRooms = 1000;
  // The service's clock in Unix milliseconds; the system clock when empty.
  std::function<std::int64_t()> clock;
};

// The room service's own logic, apart from any transport or engine: peers, the lobby of each
// game version, rooms with their members, tables and objects, and the service's clock.
//
// A peer's packets are applied in the order the peer numbered them. Property writes merge key
// by key; a room write may name expected values and then applies only when they all hold. A
// player's table is written by that player's own peer only; values keep their type once set
// and texts are bounded. The first member of a room is its master client; when the master
// leaves, the member with the lowest actor number takes over, and with it the room's objects.
// A room that empties is removed. A peer silent for longer than the time-out is dropped.
//
// A peer accepted with a user id (the server's, from its login) has that id under kUserIdKey in
// its player table, whatever the peer sent; the peer's own writes of that key are refused.
class RoomServer {
 public:
  using PeerId = std::uint64_t;
  using Sender = std::function<void(ServerPacket)>;
  static constexpr const char* kUserIdKey = "UserId";

  explicit RoomServer(ServerOptions options = {});

  // A new peer; `send` carries the server's packets to it. `userId`: who logged in on it, if
  // anyone.
  PeerId Accept(Sender send, std::string userId = {});
  void Receive(PeerId peer, ClientPacket packet);
  // Drops the peers silent for longer than the time-out and sends the lobbies their changed
  // room lists.
  void Tick();

  std::int64_t Now() const;
  // Milliseconds on the clock that time-outs run on; the service's clock until one is given.
  void SetTimeoutClock(std::function<std::int64_t()> clock) { timeoutClock_ = std::move(clock); }
  bool HasPeer(PeerId peer) const { return peers_.count(peer) > 0; }
  std::size_t PeerCount() const { return peers_.size(); }
  std::size_t RoomCount() const { return rooms_.size(); }
  // The room of that game version and name, as a joining player would receive it.
  std::optional<RoomRecord> FindRoom(const std::string& gameVersion, const std::string& name) const;
  // The visible rooms of that game version in the order they were made, read afresh from the
  // rooms themselves; a lobby member holds this list once the next Tick has run (up to the cap).
  std::vector<RoomInfo> VisibleRooms(const std::string& gameVersion) const;
  // The game version of the lobby the peer is in; null outside any lobby.
  const std::string* LobbyOf(PeerId peer) const;
  // Packets received and sent since the server was made.
  std::uint64_t PacketsReceived() const { return received_; }
  std::uint64_t PacketsSent() const { return sent_; }

 private:
  using RoomKey = std::pair<std::string, std::string>;  // game version, room name

  struct Peer;
  struct Member {
    int actor = 0;
    Peer* peer = nullptr;
    PropertyTable properties;
  };
  struct Room {
    RoomKey key;
    std::uint64_t order = 0;
    RoomOptions options;
    int nextActor = 1;
    int masterActor = 0;
    PropertyTable properties;
    std::vector<Member> members;  // by actor number; a new actor's is the highest
    Member* FindMember(int actor);
    std::vector<RoomObjectRecord> objects;
  };
  // A game version's lobby: its members and the list they are sent, kept up to date room by
  // room and shared by every list message until the next change.
  struct Lobby {
    std::vector<Peer*> members;         // in the order they joined
    bool changed = false;               // its list is sent at the next tick
    std::vector<std::uint64_t> orders;  // of the listed rooms, ascending
    std::shared_ptr<ListedRooms::Rooms> rooms;
    // What is sent while the rooms outnumber the cap.
    CappedRoomList capped;
  };
  // A peer and its room point at each other, so a message finds both without a lookup. What
  // every packet reads comes first.
  struct Peer {
    PeerId id = 0;
    std::size_t heard = 0;  // its place in heard_
    Room* room = nullptr;
    int actor = 0;
    bool greeted = false;
    bool inLobby = false;
    std::uint64_t nextSequence = 1;
    Sender send;
    SequencedInbox<ClientMessage> inbox;
    std::string userId;
    std::string gameVersion;
  };

  void Send(PeerId peer, ServerMessage message);
  void Send(Peer& peer, ServerMessage message);
  void SendToRoom(const Room& room, ServerMessage message, const Peer* except = nullptr);
  void Handle(Peer& peer, ClientMessage message);
  void Handle(PeerId id, Peer& peer, up::Hello& hello);
  void Handle(PeerId id, Peer& peer, up::Ping& ping);
  void Handle(PeerId id, Peer& peer, up::Bye& bye);
  void Handle(PeerId id, Peer& peer, up::JoinLobby& join);
  void Handle(PeerId id, Peer& peer, up::JoinOrCreateRoom& join);
  void Handle(PeerId id, Peer& peer, up::LeaveRoom& leave);
  void Handle(PeerId id, Peer& peer, up::SetRoomProperties& write);
  void Handle(PeerId id, Peer& peer, up::SetPlayerProperties& write);
  void Handle(PeerId id, Peer& peer, up::RemovePlayerProperties& removal);
  void Handle(PeerId id, Peer& peer, up::SetRoomFlags& flags);
  void Handle(PeerId id, Peer& peer, up::InstantiateRoomObject& instantiation);
  void Handle(PeerId id, Peer& peer, up::Stream& stream);

  void Refuse(PeerId id, int actorNumber, const PropertyTable& held, PropertyTable attempted, RefusalReason reason);
  std::optional<RefusalReason> CheckWrite(const PropertyTable& held, const PropertyTable& changes) const;
  bool TextFits(const PropertyValue& value) const;
  void LeaveRoom(PeerId id, Peer& peer);
  void Drop(PeerId id, std::optional<DisconnectCause> tell);
  std::int64_t TimeoutNow() const;
  void SendRoomList(Peer& peer, const Lobby& lobby);
  static void LeaveLobby(Lobby& lobby, const Peer& peer);
  std::shared_ptr<ListedRooms::Rooms> SentRooms(const Lobby& lobby) const;
  // Marks the lobby of key's version changed and lists the room of that order as `room` now is
  // (null: removed).
  void Relist(const RoomKey& key, std::uint64_t order, const Room* room);
  static RoomRecord Record(const std::string& name, const Room& room);

  ServerOptions options_;
  std::function<std::int64_t()> timeoutClock_;
  PeerId nextPeer_ = 1;
  std::uint64_t nextRoomOrder_ = 1;
  std::unordered_map<PeerId, Peer> peers_;  // elements stay in place, so pointers to them hold
  // When each peer was last heard, side by side, so a tick finds the silent ones without
  // visiting every peer.
  struct Heard {
    PeerId peer = 0;
    std::int64_t at = 0;
  };
  std::vector<Heard> heard_;
  std::map<RoomKey, Room> rooms_;
  std::map<std::string, Lobby> lobbies_;  // by game version
  std::vector<Lobby*> changedLobbies_;
  std::uint64_t received_ = 0;
  std::uint64_t sent_ = 0;
};

}  // namespace service_logic::rooms
