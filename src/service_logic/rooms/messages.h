#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "service_logic/rooms/indirect.h"
#include "service_logic/rooms/property_table.h"

// What a room client and the room server say to each other. Each side numbers its packets
// from 1; the receiver applies them in that order, whatever order the link delivers them in.
namespace service_logic::rooms {

struct RoomOptions {
  int maxPlayers = 0;  // 0: no limit
  bool isOpen = true;
  bool isVisible = true;
};

// A room as the lobby lists it.
struct RoomInfo {
  std::string name;
  int playerCount = 0;
  int maxPlayers = 0;
  bool isOpen = true;

  bool operator==(const RoomInfo&) const = default;
};

// The rooms of a lobby's list, shared by every copy of the message that carries them: copying
// the message copies no room. A change through one copy first gives that copy its own rooms.
class ListedRooms {
 public:
  using Rooms = std::vector<RoomInfo>;

  ListedRooms() = default;
  ListedRooms(std::initializer_list<RoomInfo> rooms);
  ListedRooms(Rooms rooms);
  // Shares `shared` with whoever else holds it; each holder changes the rooms only while it is
  // the only one.
  explicit ListedRooms(std::shared_ptr<Rooms> shared) : shared_(std::move(shared)) {}

  const Rooms& Get() const;
  operator const Rooms&() const { return Get(); }
  std::size_t size() const { return Get().size(); }
  bool empty() const { return Get().empty(); }
  const RoomInfo& operator[](std::size_t i) const { return Get()[i]; }
  const RoomInfo& at(std::size_t i) const { return Get().at(i); }
  Rooms::const_iterator begin() const { return Get().begin(); }
  Rooms::const_iterator end() const { return Get().end(); }
  void push_back(RoomInfo room);

  bool operator==(const ListedRooms& other) const { return Get() == other.Get(); }

 private:
  std::shared_ptr<Rooms> shared_;
};

// Why a join or create was refused (the code handed to OnJoinRoomFailed).
enum class JoinError : std::int16_t { RoomFull = 1, RoomClosed = 2, InvalidRoomName = 3, InvalidProperties = 4 };

enum class RefusalReason { ExpectedValuesDiffer, NotOwner, WrongType, TooLong, TooManyKeys, NotInRoom };
std::string_view Name(RefusalReason reason);

// A property write the service refused, told to its writer only.
struct PropertyRefusal {
  int actorNumber = 0;  // the player whose table was written; 0 for the room's
  PropertyTable attempted;
  // The attempted keys as the service holds them; null where the key is absent.
  PropertyTable current;
  RefusalReason reason = RefusalReason::NotInRoom;
};

enum class DisconnectCause { DisconnectByClientLogic, ClientTimeout, ServerTimeout };
std::string_view Name(DisconnectCause cause);

struct PlayerRecord {
  int actorNumber = 0;
  PropertyTable properties;
};

// An object made by the room's master client, kept for players who join later.
struct RoomObjectRecord {
  int viewId = 0;
  std::string templateAddress;
};

struct RoomRecord {
  std::string name;
  RoomOptions options;
  int masterActor = 0;
  PropertyTable properties;
  std::vector<PlayerRecord> players;      // by actor number
  std::vector<RoomObjectRecord> objects;  // in the order they were made
};

namespace up {
struct Hello {
  std::string gameVersion;
  std::int64_t clientTime = 0;  // the sender's device clock, Unix milliseconds
};
struct Ping {
  std::int64_t clientTime = 0;
};
struct Bye {};
struct JoinLobby {};
struct JoinOrCreateRoom {
  std::string name;
  RoomOptions options;
  PropertyTable playerProperties;
};
// Leaves the room and stays connected, outside any lobby.
struct LeaveRoom {};
// Applied only when every key of `expected` holds its value there (null: the key is absent).
struct SetRoomProperties {
  PropertyTable changes;
  PropertyTable expected;
};
struct SetPlayerProperties {
  int actorNumber = 0;
  PropertyTable changes;
};
// The sender's own keys; none named means all of them.
struct RemovePlayerProperties {
  std::vector<std::string> keys;
};
struct SetRoomFlags {
  bool isOpen = true;
  bool isVisible = true;
};
struct InstantiateRoomObject {
  RoomObjectRecord object;
};
struct Stream {
  int viewId = 0;
  std::vector<PropertyValue> values;
};
}  // namespace up

using ClientMessage = std::variant<up::Hello, up::Ping, up::Bye, up::JoinLobby, up::JoinOrCreateRoom, up::LeaveRoom,
                                   up::SetRoomProperties, up::SetPlayerProperties, up::RemovePlayerProperties,
                                   up::SetRoomFlags, up::InstantiateRoomObject, up::Stream>;

namespace down {
struct Welcome {
  std::int64_t clientTime = 0;  // as the Hello carried it
  std::int64_t serverTime = 0;  // the service's clock, Unix milliseconds
};
struct Pong {
  std::int64_t clientTime = 0;
  std::int64_t serverTime = 0;
};
struct LobbyJoined {};
// Every visible room of the lobby, in the order they were made.
struct RoomList {
  ListedRooms rooms;
};
struct RoomJoined {
  bool created = false;
  int localActor = 0;
  Indirect<RoomRecord> room;
};
struct JoinFailed {
  JoinError error = JoinError::InvalidRoomName;
  std::string message;
};
struct PlayerEntered {
  PlayerRecord player;
};
struct PlayerLeft {
  int actorNumber = 0;
};
struct MasterSwitched {
  int actorNumber = 0;
};
struct RoomPropertiesChanged {
  PropertyTable changes;
};
struct PlayerPropertiesChanged {
  int actorNumber = 0;
  PropertyTable changes;
};
struct RoomFlagsChanged {
  bool isOpen = true;
  bool isVisible = true;
};
struct Refused {
  Indirect<PropertyRefusal> refusal;
};
struct RoomObjectCreated {
  RoomObjectRecord object;
};
struct Stream {
  int viewId = 0;
  std::vector<PropertyValue> values;
};
struct Disconnected {
  DisconnectCause cause = DisconnectCause::ServerTimeout;
};
}  // namespace down

// As large as its largest kind: the rare, large records of RoomJoined and Refused sit behind
// Indirect, so that a packet waiting on a link with its due frame fills one cache line.
using ServerMessage = std::variant<down::Welcome, down::Pong, down::LobbyJoined, down::RoomList, down::RoomJoined,
                                   down::JoinFailed, down::PlayerEntered, down::PlayerLeft, down::MasterSwitched,
                                   down::RoomPropertiesChanged, down::PlayerPropertiesChanged, down::RoomFlagsChanged,
                                   down::Refused, down::RoomObjectCreated, down::Stream, down::Disconnected>;

struct ClientPacket {
  std::uint64_t sequence = 0;
  ClientMessage message;
};

struct ServerPacket {
  std::uint64_t sequence = 0;
  ServerMessage message;
};

}  // namespace service_logic::rooms
