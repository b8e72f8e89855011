/*
 * Turns client and server packets into MessagePack bytes and back, with a JSON value as the step
 * between. Encoding puts version, sequence number, type tag and the message's own fields side by
 * side in one map. Decoding checks size, nesting and version, picks the message kind by its tag
 * and reads its fields strictly: a missing, mistyped or unknown one refuses the whole packet. A
 * refusal is thrown as a WireError from wherever it is found and caught in DecodePacket, which
 * returns a packet or a reason. The Write and Read overloads of a kind must name the same fields.
 */
#include "service_logic/rooms/wire_format.h"

#include <array>
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>
#include <utility>
#include <variant>

namespace service_logic::rooms::wire {
namespace {

using json = nlohmann::json;

// Thrown while decoding, caught where decoding starts.
struct WireError {
  // Ends up as the reason a decoder's caller sees. Text the sender chose enters it through Quote,
  // so it stays short and printable.
  std::string reason;
};

// Being [[noreturn]], it lets the readers below end on a Fail without returning a value, and lets
// a switch case end on one without falling into the next.
[[noreturn]] void Fail(std::string reason) { throw WireError{std::move(reason)}; }

// A text of the sender's, fit for a reason: printable ASCII, at most 32 characters.
std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  // Works by bytes, not by characters: a two-byte UTF-8 letter comes out as two question marks,
  // and a text of 40 bytes as its first 32 followed by three dots.
  for (std::size_t i = 0; i < text.size() && i < 32; ++i) {
    const char c = text[i];
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
    // unsigned, they fail the second.
    quoted += c >= 0x20 && c < 0x7f ? c : '?';
  }
  if (text.size() > 32) quoted += "...";
  return quoted + "\"";
}

// Each message's "type".
constexpr std::string_view Tag(std::type_identity<up::Hello>) { return "Hello"; }
// The type_identity argument is empty and only picks the overload, so ReadMessage can ask for a
// kind's tag before it has a message of that kind. A kind added to a packet's variant without a
// Tag does not compile.
constexpr std::string_view Tag(std::type_identity<up::Ping>) { return "Ping"; }
constexpr std::string_view Tag(std::type_identity<up::Bye>) { return "Bye"; }
constexpr std::string_view Tag(std::type_identity<up::JoinLobby>) { return "JoinLobby"; }
constexpr std::string_view Tag(std::type_identity<up::JoinOrCreateRoom>) { return "JoinOrCreateRoom"; }
constexpr std::string_view Tag(std::type_identity<up::LeaveRoom>) { return "LeaveRoom"; }
constexpr std::string_view Tag(std::type_identity<up::SetRoomProperties>) { return "SetRoomProperties"; }
constexpr std::string_view Tag(std::type_identity<up::SetPlayerProperties>) { return "SetPlayerProperties"; }
constexpr std::string_view Tag(std::type_identity<up::RemovePlayerProperties>) { return "RemovePlayerProperties"; }
constexpr std::string_view Tag(std::type_identity<up::SetRoomFlags>) { return "SetRoomFlags"; }
constexpr std::string_view Tag(std::type_identity<up::InstantiateRoomObject>) { return "InstantiateRoomObject"; }
constexpr std::string_view Tag(std::type_identity<up::Stream>) { return "Stream"; }
constexpr std::string_view Tag(std::type_identity<down::Welcome>) { return "Welcome"; }
constexpr std::string_view Tag(std::type_identity<down::Pong>) { return "Pong"; }
constexpr std::string_view Tag(std::type_identity<down::LobbyJoined>) { return "LobbyJoined"; }
constexpr std::string_view Tag(std::type_identity<down::RoomList>) { return "RoomList"; }
constexpr std::string_view Tag(std::type_identity<down::RoomJoined>) { return "RoomJoined"; }
constexpr std::string_view Tag(std::type_identity<down::JoinFailed>) { return "JoinFailed"; }
constexpr std::string_view Tag(std::type_identity<down::PlayerEntered>) { return "PlayerEntered"; }
constexpr std::string_view Tag(std::type_identity<down::PlayerLeft>) { return "PlayerLeft"; }
constexpr std::string_view Tag(std::type_identity<down::MasterSwitched>) { return "MasterSwitched"; }
constexpr std::string_view Tag(std::type_identity<down::RoomPropertiesChanged>) { return "RoomPropertiesChanged"; }
constexpr std::string_view Tag(std::type_identity<down::PlayerPropertiesChanged>) { return "PlayerPropertiesChanged"; }
constexpr std::string_view Tag(std::type_identity<down::RoomFlagsChanged>) { return "RoomFlagsChanged"; }
constexpr std::string_view Tag(std::type_identity<down::Refused>) { return "Refused"; }
constexpr std::string_view Tag(std::type_identity<down::RoomObjectCreated>) { return "RoomObjectCreated"; }
// The same tag as up::Stream. That is no clash, because ReadMessage compares a tag with the kinds
// of one variant only, the one its caller decodes for.
constexpr std::string_view Tag(std::type_identity<down::Stream>) { return "Stream"; }
constexpr std::string_view Tag(std::type_identity<down::Disconnected>) { return "Disconnected"; }

// These arrays are what ReadEnum searches. A member left out would still be written by its Name
// but refused when read, so each array has to grow with its enum.
constexpr std::array kJoinErrors{JoinError::RoomFull, JoinError::RoomClosed, JoinError::InvalidRoomName,
                                 JoinError::InvalidProperties};
constexpr std::array kRefusalReasons{
    RefusalReason::ExpectedValuesDiffer, RefusalReason::NotOwner, RefusalReason::WrongType, RefusalReason::TooLong,
    RefusalReason::TooManyKeys,          RefusalReason::NotInRoom};
constexpr std::array kDisconnectCauses{DisconnectCause::DisconnectByClientLogic, DisconnectCause::ClientTimeout,
                                       DisconnectCause::ServerTimeout};

// Writing and reading both go through this function, so a name changed here changes on both sides
// at once, and peers built with the old name no longer understand it.
std::string_view Name(JoinError error) {
  switch (error) {
    case JoinError::RoomFull: return "RoomFull";
    case JoinError::RoomClosed: return "RoomClosed";
    case JoinError::InvalidRoomName: return "InvalidRoomName";
    case JoinError::InvalidProperties: return "InvalidProperties";
  }
  return "";
}

// Writing

json Value(const PropertyValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  // A 64-bit number is wrapped in a list of one, because MessagePack packs integers by size and
  // forgets their C++ type. An int32 of 5 goes out as 5 and an int64 of 5 as [5], so ReadValue can
  // restore the right alternative.
  if (const auto* number = std::get_if<std::int64_t>(&value)) return json::array({*number});
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  // An unset value goes out as null, which ReadValue turns back into std::monostate.
  return nullptr;
}

json Table(const PropertyTable& table) {
  // Starting from an object matters for an empty table: a default json is null, which ReadTable
  // refuses as not a table.
  json out = json::object();
  for (const auto& [key, value] : table) out[key] = Value(value);
  return out;
}

json Values(const std::vector<PropertyValue>& values) {
  json out = json::array();
  for (const auto& value : values) out.push_back(Value(value));
  return out;
}

// A braced list of pairs that each begin with a text becomes a JSON object. The names here and in
// the Record overloads below must match those the readers ask for exactly, since Fields refuses a
// missing name as well as an extra one.
json Record(const RoomOptions& o) {
  return {{"maxPlayers", o.maxPlayers}, {"isOpen", o.isOpen}, {"isVisible", o.isVisible}};
}
json Record(const RoomInfo& r) {
  return {{"name", r.name}, {"playerCount", r.playerCount}, {"maxPlayers", r.maxPlayers}, {"isOpen", r.isOpen}};
}
json Record(const PlayerRecord& p) { return {{"actorNumber", p.actorNumber}, {"properties", Table(p.properties)}}; }
json Record(const RoomObjectRecord& o) { return {{"viewId", o.viewId}, {"templateAddress", o.templateAddress}}; }
json Record(const RoomRecord& r) {
  json players = json::array();
  for (const auto& p : r.players) players.push_back(Record(p));
  json objects = json::array();
  for (const auto& o : r.objects) objects.push_back(Record(o));
  return {{"name", r.name},
          {"options", Record(r.options)},
          {"masterActor", r.masterActor},
          {"properties", Table(r.properties)},
          {"players", std::move(players)},
          {"objects", std::move(objects)}};
}
json Record(const PropertyRefusal& r) {
  return {{"actorNumber", r.actorNumber},
          {"attempted", Table(r.attempted)},
          {"current", Table(r.current)},
          {"reason", std::string(Name(r.reason))}};
}

void Write(json& j, const up::Hello& m) {
  j["gameVersion"] = m.gameVersion;
  j["clientTime"] = m.clientTime;
}
void Write(json& j, const up::Ping& m) { j["clientTime"] = m.clientTime; }
// A kind without fields still needs its empty overload, because EncodePacket calls Write for
// whichever kind the variant holds.
void Write(json&, const up::Bye&) {}
void Write(json&, const up::JoinLobby&) {}
void Write(json& j, const up::JoinOrCreateRoom& m) {
  j["name"] = m.name;
  j["options"] = Record(m.options);
  j["playerProperties"] = Table(m.playerProperties);
}
void Write(json&, const up::LeaveRoom&) {}
void Write(json& j, const up::SetRoomProperties& m) {
  j["changes"] = Table(m.changes);
  j["expected"] = Table(m.expected);
}
void Write(json& j, const up::SetPlayerProperties& m) {
  j["actorNumber"] = m.actorNumber;
  j["changes"] = Table(m.changes);
}
void Write(json& j, const up::RemovePlayerProperties& m) { j["keys"] = m.keys; }
void Write(json& j, const up::SetRoomFlags& m) {
  j["isOpen"] = m.isOpen;
  j["isVisible"] = m.isVisible;
}
void Write(json& j, const up::InstantiateRoomObject& m) { j["object"] = Record(m.object); }
void Write(json& j, const up::Stream& m) {
  j["viewId"] = m.viewId;
  j["values"] = Values(m.values);
}

void Write(json& j, const down::Welcome& m) {
  j["clientTime"] = m.clientTime;
  j["serverTime"] = m.serverTime;
}
void Write(json& j, const down::Pong& m) {
  j["clientTime"] = m.clientTime;
  j["serverTime"] = m.serverTime;
}
void Write(json&, const down::LobbyJoined&) {}
void Write(json& j, const down::RoomList& m) {
  // Set before the loop so that an empty list is written as [] instead of leaving the field out,
  // which the reader would refuse.
  j["rooms"] = json::array();
  for (const auto& room : m.rooms) j["rooms"].push_back(Record(room));
}
void Write(json& j, const down::RoomJoined& m) {
  j["created"] = m.created;
  j["localActor"] = m.localActor;
  // Dereferenced unchecked: whoever builds the message must have put a room in it.
  j["room"] = Record(*m.room);
}
void Write(json& j, const down::JoinFailed& m) {
  j["error"] = std::string(Name(m.error));
  j["message"] = m.message;
}
void Write(json& j, const down::PlayerEntered& m) { j["player"] = Record(m.player); }
void Write(json& j, const down::PlayerLeft& m) { j["actorNumber"] = m.actorNumber; }
void Write(json& j, const down::MasterSwitched& m) { j["actorNumber"] = m.actorNumber; }
void Write(json& j, const down::RoomPropertiesChanged& m) { j["changes"] = Table(m.changes); }
void Write(json& j, const down::PlayerPropertiesChanged& m) {
  j["actorNumber"] = m.actorNumber;
  j["changes"] = Table(m.changes);
}
void Write(json& j, const down::RoomFlagsChanged& m) {
  j["isOpen"] = m.isOpen;
  j["isVisible"] = m.isVisible;
}
// As with RoomJoined, the message must hold a refusal by the time it is encoded.
void Write(json& j, const down::Refused& m) { j["refusal"] = Record(*m.refusal); }
void Write(json& j, const down::RoomObjectCreated& m) { j["object"] = Record(m.object); }
void Write(json& j, const down::Stream& m) {
  j["viewId"] = m.viewId;
  j["values"] = Values(m.values);
}
void Write(json& j, const down::Disconnected& m) { j["cause"] = std::string(Name(m.cause)); }

// Size is not checked here. Parse at the other end refuses a packet over kMaxPacketBytes, so
// senders have to bound their content beforehand, as ServerOptions::maxListedRooms does for room
// lists.
template <class Packet>
Bytes EncodePacket(const Packet& packet) {
  json root = json::object();
  root["v"] = kVersion;
  root["seq"] = packet.sequence;
  std::visit(
      [&](const auto& message) {
        // The visitor gets a const reference; decay_t strips it down to the plain message type
        // that the Tag overloads are declared for.
        root["type"] = std::string(Tag(std::type_identity<std::decay_t<decltype(message)>>{}));
        // The message's fields land in the same map as "v", "seq" and "type", so no message may
        // have a field of those names: it would overwrite the packet's own.
        Write(root, message);
      },
      packet.message);
  return json::to_msgpack(root);
}

// Reading

template <class Int>
Int Integer(const json& value, const std::string& what) {
  constexpr auto kMin = std::numeric_limits<Int>::min();
  constexpr auto kMax = std::numeric_limits<Int>::max();
  // Must come before the signed test, because is_number_integer is also true for unsigned numbers.
  // The parser gives non-negative numbers as unsigned, so most values take this path: for a 32-bit
  // target 2147483647 passes and 2147483648 is refused.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMax)) Fail(what + " is out of range");
    return static_cast<Int>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    // Only negative numbers matter here for an unsigned target, so -1 as a "seq" is refused
    // instead of wrapping round to a huge number.
    if constexpr (std::is_unsigned_v<Int>) {
      if (number < 0) Fail(what + " is out of range");
    } else {
      if (number < static_cast<std::int64_t>(kMin) || number > static_cast<std::int64_t>(kMax))
        Fail(what + " is out of range");
    }
    return static_cast<Int>(number);
  }
  // Floating-point numbers end here too, even whole ones such as 5.0.
  Fail(what + " is not an integer");
}

bool Flag(const json& value, const std::string& what) {
  if (!value.is_boolean()) Fail(what + " is not a bool");
  return value.get<bool>();
}

std::string Text(const json& value, const std::string& what) {
  if (!value.is_string()) Fail(what + " is not a text");
  return value.get<std::string>();
}

// Hands back the value it was given, not a copy, so a loop may run over the result for as long as
// the parsed packet lives.
const json& List(const json& value, const std::string& what) {
  if (!value.is_array()) Fail(what + " is not a list");
  return value;
}

PropertyValue ReadValue(const json& value, const std::string& what) {
  switch (value.type()) {
    case json::value_t::null: return std::monostate{};
    case json::value_t::boolean: return value.get<bool>();
    case json::value_t::string: return value.get<std::string>();
    // A bare number is always read as 32-bit. One that does not fit is refused rather than
    // widened, since widening would change the property's type.
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return Integer<std::int32_t>(value, what + " (a 32-bit int)");
    case json::value_t::array:
      // Only the wrapped form made by Value is accepted: [5] gives an int64 of 5, while [], [5, 6]
      // and ["a"] are refused.
      if (value.size() == 1 && value[0].is_number_integer())
        return Integer<std::int64_t>(value[0], what + " (a 64-bit int)");
      Fail(what + " is a list but not a 64-bit int");
    // Floats, binary data and nested maps have no counterpart in PropertyValue.
    default: Fail(what + " is not a value");
  }
}

PropertyTable ReadTable(const json& value, const std::string& what) {
  if (!value.is_object()) Fail(what + " is not a table");
  PropertyTable table;
  for (const auto& [key, entry] : value.items()) table.emplace(key, ReadValue(entry, what + " entry"));
  return table;
}

std::vector<PropertyValue> ReadValues(const json& value, const std::string& what) {
  std::vector<PropertyValue> values;
  for (const auto& entry : List(value, what)) values.push_back(ReadValue(entry, what + " entry"));
  return values;
}

// Compares the text with each member's name in turn. The naming function comes in as a lambda
// because Name is overloaded and could not be deduced if passed by itself.
template <class Enum, class Range, class Naming>
Enum ReadEnum(const json& value, const std::string& what, const Range& members, Naming name) {
  const std::string text = Text(value, what);
  for (const auto& member : members)
    if (name(member) == text) return member;
  Fail(what + " " + Quote(text) + " is not one the service knows");
}

// The fields of one map: each read once, and none left unread at the end.
class Fields {
 public:
  // Keeps a reference to the map, so the parsed value must outlive this object; DecodePacket
  // declares its root first for that reason.
  Fields(const json& object, std::string what) : object_(object), what_(std::move(what)) {
    if (!object_.is_object()) Fail(what_ + " is not a map");
  }

  const json& operator[](const char* key) {
    auto found = object_.find(key);
    if (found == object_.end()) Fail(what_ + " lacks \"" + key + "\"");
    // Marked only after the key was found, so read_ never holds a name that the map lacks. Done
    // relies on this when it compares sizes.
    read_.insert(key);
    return *found;
  }
  std::string Where(const char* key) const { return what_ + "'s " + key; }

  template <class Int>
  Int Integer(const char* key) {
    // Qualified with wire:: because the member of the same name hides the free function; the
    // helpers below do likewise.
    return wire::Integer<Int>((*this)[key], Where(key));
  }
  bool Flag(const char* key) { return wire::Flag((*this)[key], Where(key)); }
  std::string Text(const char* key) { return wire::Text((*this)[key], Where(key)); }
  PropertyTable Table(const char* key) { return ReadTable((*this)[key], Where(key)); }
  std::vector<PropertyValue> Values(const char* key) { return ReadValues((*this)[key], Where(key)); }

  void Done() const {
    // Every name in read_ is in the map and counted once, so equal sizes mean nothing was left
    // over. A LeaveRoom packet has read "v", "seq" and "type", 3 of 3; with one more field in the
    // map it is 3 of 4, and the loop finds the stranger to name it.
    if (read_.size() == object_.size()) return;
    for (const auto& entry : object_.items())
      if (!read_.count(entry.key())) Fail(what_ + " has an unknown field " + Quote(entry.key()));
  }

 private:
  const json& object_;
  std::string what_;
  std::set<std::string> read_;
};

RoomOptions ReadOptions(const json& value, const std::string& what) {
  Fields f(value, what);
  // Filled by position, so the order must follow the struct's declaration. The two flags have the
  // same type, and swapping them would still compile; the same goes for the two counts in
  // ReadInfo.
  RoomOptions o{f.Integer<int>("maxPlayers"), f.Flag("isOpen"), f.Flag("isVisible")};
  // Each nested map has its own Fields and needs its own Done, as the packet's Done looks at the
  // outermost names only.
  f.Done();
  return o;
}
RoomInfo ReadInfo(const json& value, const std::string& what) {
  Fields f(value, what);
  RoomInfo r{f.Text("name"), f.Integer<int>("playerCount"), f.Integer<int>("maxPlayers"), f.Flag("isOpen")};
  f.Done();
  return r;
}
PlayerRecord ReadPlayer(const json& value, const std::string& what) {
  Fields f(value, what);
  PlayerRecord p{f.Integer<int>("actorNumber"), f.Table("properties")};
  f.Done();
  return p;
}
RoomObjectRecord ReadObject(const json& value, const std::string& what) {
  Fields f(value, what);
  RoomObjectRecord o{f.Integer<int>("viewId"), f.Text("templateAddress")};
  f.Done();
  return o;
}
RoomRecord ReadRoom(const json& value, const std::string& what) {
  Fields f(value, what);
  RoomRecord r;
  r.name = f.Text("name");
  // Indexing marks "options" as read in this map; ReadOptions then checks the names inside it.
  r.options = ReadOptions(f["options"], f.Where("options"));
  r.masterActor = f.Integer<int>("masterActor");
  r.properties = f.Table("properties");
  for (const auto& p : List(f["players"], f.Where("players"))) r.players.push_back(ReadPlayer(p, "a player"));
  for (const auto& o : List(f["objects"], f.Where("objects"))) r.objects.push_back(ReadObject(o, "an object"));
  f.Done();
  return r;
}
PropertyRefusal ReadRefusal(const json& value, const std::string& what) {
  Fields f(value, what);
  PropertyRefusal r;
  r.actorNumber = f.Integer<int>("actorNumber");
  r.attempted = f.Table("attempted");
  r.current = f.Table("current");
  r.reason =
      ReadEnum<RefusalReason>(f["reason"], f.Where("reason"), kRefusalReasons, [](RefusalReason m) { return Name(m); });
  f.Done();
  return r;
}

void Read(Fields& f, up::Hello& m) {
  m.gameVersion = f.Text("gameVersion");
  m.clientTime = f.Integer<std::int64_t>("clientTime");
}
void Read(Fields& f, up::Ping& m) { m.clientTime = f.Integer<std::int64_t>("clientTime"); }
// Nothing to read, but the overload is needed by ReadMessage, and an extra field in such a packet
// is still refused by DecodePacket's Done.
void Read(Fields&, up::Bye&) {}
void Read(Fields&, up::JoinLobby&) {}
void Read(Fields& f, up::JoinOrCreateRoom& m) {
  m.name = f.Text("name");
  m.options = ReadOptions(f["options"], f.Where("options"));
  m.playerProperties = f.Table("playerProperties");
}
void Read(Fields&, up::LeaveRoom&) {}
void Read(Fields& f, up::SetRoomProperties& m) {
  m.changes = f.Table("changes");
  m.expected = f.Table("expected");
}
void Read(Fields& f, up::SetPlayerProperties& m) {
  m.actorNumber = f.Integer<int>("actorNumber");
  m.changes = f.Table("changes");
}
void Read(Fields& f, up::RemovePlayerProperties& m) {
  for (const auto& key : List(f["keys"], f.Where("keys"))) m.keys.push_back(Text(key, "a key"));
}
void Read(Fields& f, up::SetRoomFlags& m) {
  m.isOpen = f.Flag("isOpen");
  m.isVisible = f.Flag("isVisible");
}
void Read(Fields& f, up::InstantiateRoomObject& m) { m.object = ReadObject(f["object"], f.Where("object")); }
void Read(Fields& f, up::Stream& m) {
  m.viewId = f.Integer<int>("viewId");
  m.values = f.Values("values");
}

void Read(Fields& f, down::Welcome& m) {
  m.clientTime = f.Integer<std::int64_t>("clientTime");
  m.serverTime = f.Integer<std::int64_t>("serverTime");
}
void Read(Fields& f, down::Pong& m) {
  m.clientTime = f.Integer<std::int64_t>("clientTime");
  m.serverTime = f.Integer<std::int64_t>("serverTime");
}
void Read(Fields&, down::LobbyJoined&) {}
void Read(Fields& f, down::RoomList& m) {
  for (const auto& room : List(f["rooms"], f.Where("rooms"))) m.rooms.push_back(ReadInfo(room, "a listed room"));
}
void Read(Fields& f, down::RoomJoined& m) {
  m.created = f.Flag("created");
  m.localActor = f.Integer<int>("localActor");
  m.room = ReadRoom(f["room"], f.Where("room"));
}
void Read(Fields& f, down::JoinFailed& m) {
  m.error = ReadEnum<JoinError>(f["error"], f.Where("error"), kJoinErrors, [](JoinError e) { return Name(e); });
  m.message = f.Text("message");
}
void Read(Fields& f, down::PlayerEntered& m) { m.player = ReadPlayer(f["player"], f.Where("player")); }
void Read(Fields& f, down::PlayerLeft& m) { m.actorNumber = f.Integer<int>("actorNumber"); }
void Read(Fields& f, down::MasterSwitched& m) { m.actorNumber = f.Integer<int>("actorNumber"); }
void Read(Fields& f, down::RoomPropertiesChanged& m) { m.changes = f.Table("changes"); }
void Read(Fields& f, down::PlayerPropertiesChanged& m) {
  m.actorNumber = f.Integer<int>("actorNumber");
  m.changes = f.Table("changes");
}
void Read(Fields& f, down::RoomFlagsChanged& m) {
  m.isOpen = f.Flag("isOpen");
  m.isVisible = f.Flag("isVisible");
}
void Read(Fields& f, down::Refused& m) { m.refusal = ReadRefusal(f["refusal"], f.Where("refusal")); }
void Read(Fields& f, down::RoomObjectCreated& m) { m.object = ReadObject(f["object"], f.Where("object")); }
void Read(Fields& f, down::Stream& m) {
  m.viewId = f.Integer<int>("viewId");
  m.values = f.Values("values");
}
void Read(Fields& f, down::Disconnected& m) {
  m.cause = ReadEnum<DisconnectCause>(f["cause"], f.Where("cause"), kDisconnectCauses,
                                      [](DisconnectCause c) { return Name(c); });
}

// Finds the kind at run time by trying the variant's alternatives in order, with the index
// sequence supplying one index for each. The caller must have read "v", "seq" and "type" from the
// same Fields already, or Done would report them as unknown.
template <class Message, std::size_t... I>
Message ReadMessage(std::string_view type, Fields& fields, std::index_sequence<I...>) {
  std::optional<Message> message;
  auto tryOne = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
    using Kind = std::variant_alternative_t<K, Message>;
    if (type != Tag(std::type_identity<Kind>{})) return false;
    Kind kind;
    Read(fields, kind);
    // Built by index, so the alternative is exactly the one whose tag matched, with no choice left
    // to conversions.
    message.emplace(std::in_place_index<K>, std::move(kind));
    return true;
  };
  // The fold stops at the first match, so only one kind's Read touches the fields. If none
  // matches, message is still empty, and Fail keeps the line below from dereferencing it.
  if (!(tryOne(std::integral_constant<std::size_t, I>{}) || ...)) Fail("unknown message type " + Quote(type));
  return std::move(*message);
}

// Counts the nesting of arrays and maps, so that the parse proper never goes deep.
class DepthCheck : public nlohmann::json_sax<json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t position, const std::string&, const json::exception&) override {
    // Set only for malformed input. A stop for depth leaves it at 0, which is why Parse looks at
    // tooDeep first.
    errorAt = position;
    return false;
  }

  bool tooDeep = false;
  std::size_t errorAt = 0;

 private:
  // Returning false makes sax_parse stop at once, so this pass gets no further than one level past
  // the cap. A RoomJoined whose player holds a 64-bit property nests six deep (packet, room,
  // players, player, properties, the number's list), so a kMaxDepth under 6 would refuse it.
  bool Enter() {
    if (++depth_ <= kMaxDepth) return true;
    tooDeep = true;
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

json Parse(std::span<const std::uint8_t> bytes) {
  // Comes first, so an oversized packet costs no parsing at all.
  if (bytes.size() > kMaxPacketBytes)
    Fail("a packet of " + std::to_string(bytes.size()) + " bytes, over the cap of " + std::to_string(kMaxPacketBytes));
  DepthCheck check;
  // A first pass that builds nothing and only checks form and depth; the tree is made once this
  // has succeeded.
  if (!json::sax_parse(bytes.begin(), bytes.end(), &check, json::input_format_t::msgpack)) {
    if (check.tooDeep) Fail("nested deeper than " + std::to_string(kMaxDepth));
    Fail("not MessagePack, or cut short (at byte " + std::to_string(check.errorAt) + ")");
  }
  // The true demands that the input ends where the value does; the false makes a failure come back
  // as a discarded value instead of an exception, hence the test that follows.
  json root = json::from_msgpack(bytes.begin(), bytes.end(), true, false);
  if (root.is_discarded()) Fail("not MessagePack");
  return root;
}

// Packet is the type to fill and Message its variant, which decides the tags that are accepted. On
// failure the caller gets no packet, only the reason, even if some fields had already been read.
template <class Packet, class Message>
Decoded<Packet> DecodePacket(std::span<const std::uint8_t> bytes) {
  try {
    const json root = Parse(bytes);
    Fields fields(root, "the packet");
    // Checked before the other fields, so a peer with another version is told so instead of
    // hearing about a field that its version lacks or adds.
    const auto version = fields.Integer<std::int64_t>("v");
    if (version != kVersion)
      Fail("version " + std::to_string(version) + ", where this end speaks " + std::to_string(kVersion));
    Packet packet;
    // Any unsigned 64-bit number passes here, even 0; order and repeats are left to
    // SequencedInbox, which counts from 1 and drops a 0.
    packet.sequence = fields.Integer<std::uint64_t>("seq");
    const std::string type = fields.Text("type");
    packet.message = ReadMessage<Message>(type, fields, std::make_index_sequence<std::variant_size_v<Message>>{});
    // Has to wait until ReadMessage is through, because the message's fields share this map.
    fields.Done();
    return {std::move(packet), {}};
  } catch (const WireError& error) {
    return {std::nullopt, error.reason};
  } catch (const json::exception&) {
    // For errors raised by the JSON library itself; its own wording is not passed on.
    return {std::nullopt, "not a packet"};
  }
}

}  // namespace

Bytes Encode(const ClientPacket& packet) { return EncodePacket(packet); }
Bytes Encode(const ServerPacket& packet) { return EncodePacket(packet); }

Decoded<ClientPacket> DecodeClientPacket(std::span<const std::uint8_t> bytes) {
  return DecodePacket<ClientPacket, ClientMessage>(bytes);
}
// A tag that exists only among client messages, such as "Ping", is an unknown type here. "Stream"
// has the same fields both ways, so its bytes decode in either direction.
Decoded<ServerPacket> DecodeServerPacket(std::span<const std::uint8_t> bytes) {
  return DecodePacket<ServerPacket, ServerMessage>(bytes);
}

// The view points at a string literal in Tag, so it stays valid after the message is gone.
std::string_view TypeName(const ClientMessage& message) {
  return std::visit([](const auto& m) { return Tag(std::type_identity<std::decay_t<decltype(m)>>{}); }, message);
}
std::string_view TypeName(const ServerMessage& message) {
  return std::visit([](const auto& m) { return Tag(std::type_identity<std::decay_t<decltype(m)>>{}); }, message);
}

}  // namespace service_logic::rooms::wire
