#include "service_logic/rooms/wire_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

using namespace service_logic::rooms;
using json = nlohmann::json;

namespace {

wire::Bytes Msgpack(const json& value) { return json::to_msgpack(value); }

json Parsed(const wire::Bytes& bytes) { return json::from_msgpack(bytes); }

struct Case {
  std::variant<ClientPacket, ServerPacket> packet;
  const char* expected;  // the packet as JSON
};

const RoomRecord kRoom{"123456",
                       {2, true, false},
                       1,
                       {{"CreateAt", std::int64_t{1798761600}}},
                       {{1, {{"Name", std::string("たろう")}}}, {2, {}}},
                       {{1001, "Photon/PlayerPhotonView"}}};
const char* const kRoomJson =
    R"({"name":"123456","options":{"maxPlayers":2,"isOpen":true,"isVisible":false},"masterActor":1,)"
    R"("properties":{"CreateAt":[1798761600]},"players":[{"actorNumber":1,"properties":{"Name":"たろう"}},)"
    R"({"actorNumber":2,"properties":{}}],"objects":[{"viewId":1001,"templateAddress":"Photon/PlayerPhotonView"}]})";

std::vector<Case> Cases() {
  const std::string room = kRoomJson;
  static std::vector<std::string> texts;  // keeps the built expectations alive
  auto with = [&](std::string text) { return texts.emplace_back(std::move(text)).c_str(); };
  return {
      {ClientPacket{1, up::Hello{"1.0", -5}}, R"({"v":1,"seq":1,"type":"Hello","gameVersion":"1.0","clientTime":-5})"},
      {ClientPacket{2, up::Ping{1798761600123}}, R"({"v":1,"seq":2,"type":"Ping","clientTime":1798761600123})"},
      {ClientPacket{3, up::Bye{}}, R"({"v":1,"seq":3,"type":"Bye"})"},
      {ClientPacket{4, up::JoinLobby{}}, R"({"v":1,"seq":4,"type":"JoinLobby"})"},
      {ClientPacket{5, up::JoinOrCreateRoom{"000123", {2, false, true}, {{"UserRank", 100}}}},
       R"({"v":1,"seq":5,"type":"JoinOrCreateRoom","name":"000123",)"
       R"("options":{"maxPlayers":2,"isOpen":false,"isVisible":true},"playerProperties":{"UserRank":100}})"},
      {ClientPacket{6, up::LeaveRoom{}}, R"({"v":1,"seq":6,"type":"LeaveRoom"})"},
      {ClientPacket{7, up::SetRoomProperties{{{"QuestionNumber", 3}, {"IsAnswer", PropertyValue{}}},
                                             {{"QuestionNumber", 2}, {"IsAnswerUUID", std::string("")}}}},
       R"({"v":1,"seq":7,"type":"SetRoomProperties","changes":{"QuestionNumber":3,"IsAnswer":null},)"
       R"("expected":{"QuestionNumber":2,"IsAnswerUUID":""}})"},
      {ClientPacket{8, up::SetPlayerProperties{2, {{"FinishedAt", std::int64_t{-1}}, {"IsAI", false}}}},
       R"({"v":1,"seq":8,"type":"SetPlayerProperties","actorNumber":2,"changes":{"FinishedAt":[-1],"IsAI":false}})"},
      {ClientPacket{9, up::RemovePlayerProperties{{"Name", "UserId"}}},
       R"({"v":1,"seq":9,"type":"RemovePlayerProperties","keys":["Name","UserId"]})"},
      {ClientPacket{10, up::SetRoomFlags{false, false}},
       R"({"v":1,"seq":10,"type":"SetRoomFlags","isOpen":false,"isVisible":false})"},
      {ClientPacket{11, up::InstantiateRoomObject{{1002, "Photon/PlayerPhotonView"}}},
       R"({"v":1,"seq":11,"type":"InstantiateRoomObject",)"
       R"("object":{"viewId":1002,"templateAddress":"Photon/PlayerPhotonView"}})"},
      {ClientPacket{std::numeric_limits<std::uint64_t>::max(),
                    up::Stream{1001, {std::string("id"), 3, std::int64_t{4}, true, PropertyValue{}}}},
       R"({"v":1,"seq":18446744073709551615,"type":"Stream","viewId":1001,"values":["id",3,[4],true,null]})"},

      {ServerPacket{1, down::Welcome{-5, 1798761600000}},
       R"({"v":1,"seq":1,"type":"Welcome","clientTime":-5,"serverTime":1798761600000})"},
      {ServerPacket{2, down::Pong{7, 8}}, R"({"v":1,"seq":2,"type":"Pong","clientTime":7,"serverTime":8})"},
      {ServerPacket{3, down::LobbyJoined{}}, R"({"v":1,"seq":3,"type":"LobbyJoined"})"},
      {ServerPacket{4, down::RoomList{{{"123456", 1, 0, true}, {"654321", 2, 2, false}}}},
       R"({"v":1,"seq":4,"type":"RoomList","rooms":[{"name":"123456","playerCount":1,"maxPlayers":0,"isOpen":true},)"
       R"({"name":"654321","playerCount":2,"maxPlayers":2,"isOpen":false}]})"},
      {ServerPacket{5, down::RoomJoined{true, 2, kRoom}},
       with(R"({"v":1,"seq":5,"type":"RoomJoined","created":true,"localActor":2,"room":)" + room + "}")},
      {ServerPacket{6, down::JoinFailed{JoinError::RoomClosed, "the room is closed"}},
       R"({"v":1,"seq":6,"type":"JoinFailed","error":"RoomClosed","message":"the room is closed"})"},
      {ServerPacket{7, down::PlayerEntered{{2, {{"Name", std::string("B")}}}}},
       R"({"v":1,"seq":7,"type":"PlayerEntered","player":{"actorNumber":2,"properties":{"Name":"B"}}})"},
      {ServerPacket{8, down::PlayerLeft{2}}, R"({"v":1,"seq":8,"type":"PlayerLeft","actorNumber":2})"},
      {ServerPacket{9, down::MasterSwitched{3}}, R"({"v":1,"seq":9,"type":"MasterSwitched","actorNumber":3})"},
      {ServerPacket{10, down::RoomPropertiesChanged{{{"IsGameStart", true}}}},
       R"({"v":1,"seq":10,"type":"RoomPropertiesChanged","changes":{"IsGameStart":true}})"},
      {ServerPacket{11, down::PlayerPropertiesChanged{1, {{"AnswerCount", -2147483647 - 1}}}},
       R"({"v":1,"seq":11,"type":"PlayerPropertiesChanged","actorNumber":1,"changes":{"AnswerCount":-2147483648}})"},
      {ServerPacket{12, down::RoomFlagsChanged{false, true}},
       R"({"v":1,"seq":12,"type":"RoomFlagsChanged","isOpen":false,"isVisible":true})"},
      {ServerPacket{13, down::Refused{PropertyRefusal{0,
                                                      {{"QuestionNumber", 1}},
                                                      {{"QuestionNumber", PropertyValue{}}},
                                                      RefusalReason::ExpectedValuesDiffer}}},
       R"({"v":1,"seq":13,"type":"Refused","refusal":{"actorNumber":0,"attempted":{"QuestionNumber":1},)"
       R"("current":{"QuestionNumber":null},"reason":"ExpectedValuesDiffer"}})"},
      {ServerPacket{14, down::RoomObjectCreated{{1001, "Photon/PlayerPhotonView"}}},
       R"({"v":1,"seq":14,"type":"RoomObjectCreated",)"
       R"("object":{"viewId":1001,"templateAddress":"Photon/PlayerPhotonView"}})"},
      {ServerPacket{15, down::Stream{1001, {}}}, R"({"v":1,"seq":15,"type":"Stream","viewId":1001,"values":[]})"},
      {ServerPacket{16, down::Disconnected{DisconnectCause::ServerTimeout}},
       R"({"v":1,"seq":16,"type":"Disconnected","cause":"ServerTimeout"})"},
  };
}

}  // namespace

TEST(WireFormat, EveryMessageKindIsWrittenAsDocumentedAndReadBackUnchanged) {
  const auto cases = Cases();
  ASSERT_EQ(cases.size(), std::variant_size_v<ClientMessage> + std::variant_size_v<ServerMessage>);
  for (const auto& c : cases) {
    std::visit(
        [&](const auto& packet) {
          SCOPED_TRACE(std::string(wire::TypeName(packet.message)));
          const wire::Bytes bytes = wire::Encode(packet);
          EXPECT_EQ(Parsed(bytes), json::parse(c.expected));
          const auto decoded = [&] {
            if constexpr (std::is_same_v<std::decay_t<decltype(packet)>, ClientPacket>)
              return wire::DecodeClientPacket(bytes);
            else
              return wire::DecodeServerPacket(bytes);
          }();
          ASSERT_TRUE(decoded.packet) << decoded.error;
          EXPECT_EQ(decoded.packet->sequence, packet.sequence);
          EXPECT_EQ(decoded.packet->message.index(), packet.message.index());
          EXPECT_EQ(wire::Encode(*decoded.packet), bytes);
        },
        c.packet);
  }
}

TEST(WireFormat, ThirtyTwoAndSixtyFourBitIntegersStayApart) {
  const PropertyTable table{{"int5", 5},
                            {"long5", std::int64_t{5}},
                            {"intMin", std::numeric_limits<std::int32_t>::min()},
                            {"longMax", std::numeric_limits<std::int64_t>::max()},
                            {"longMin", std::numeric_limits<std::int64_t>::min()}};
  const auto decoded = wire::DecodeServerPacket(wire::Encode(ServerPacket{1, down::RoomPropertiesChanged{table}}));
  ASSERT_TRUE(decoded.packet) << decoded.error;
  const auto& read = std::get<down::RoomPropertiesChanged>(decoded.packet->message).changes;
  EXPECT_EQ(read, table);
  EXPECT_EQ(TypeName(read.at("int5")), "int");
  EXPECT_EQ(TypeName(read.at("long5")), "long");
}

TEST(WireFormat, HostileInputIsRefusedWithAReason) {
  const json hello = {{"v", 1}, {"seq", 1}, {"type", "Hello"}, {"gameVersion", "1.0"}, {"clientTime", 0}};
  auto helloWith = [&](const char* key, json value) {
    json changed = hello;
    changed[key] = std::move(value);
    return Msgpack(changed);
  };
  auto helloWithout = [&](const char* key) {
    json changed = hello;
    changed.erase(key);
    return Msgpack(changed);
  };
  auto roomWrite = [](json changes) {
    return Msgpack({{"v", 1}, {"seq", 1}, {"type", "SetRoomProperties"}, {"changes", changes}, {"expected", {}}});
  };
  wire::Bytes truncated = Msgpack(hello);
  truncated.pop_back();
  wire::Bytes trailing = Msgpack(hello);
  trailing.push_back(0xc0);
  wire::Bytes deep(100, 0x91);  // arrays of one, nested a hundred deep
  deep.push_back(0xc0);
  const wire::Bytes oversized(wire::kMaxPacketBytes + 1, 0xc0);

  const struct {
    const char* name;
    wire::Bytes bytes;
    const char* reason;
  } cases[] = {
      {"nothing", {}, "not MessagePack"},
      {"text bytes", {'h', 'e', 'l', 'l', 'o'}, "not MessagePack"},
      {"cut short", truncated, "cut short"},
      {"a byte after the packet", trailing, "not MessagePack"},
      {"over the cap", oversized, "over the cap"},
      {"nested too deep", deep, "nested deeper than 8"},
      {"not a map", Msgpack(json::array({1, 2})), "the packet is not a map"},
      {"no version", helloWithout("v"), "lacks \"v\""},
      {"another version", helloWith("v", 2), "version 2"},
      {"no type", helloWithout("type"), "lacks \"type\""},
      {"unknown type", helloWith("type", "Teleport"), "unknown message type \"Teleport\""},
      {"a server message sent up", helloWith("type", "Welcome"), "unknown message type \"Welcome\""},
      {"control characters in the type", helloWith("type", "\nfake log line"), "\"?fake log line\""},
      {"missing field", helloWithout("clientTime"), "lacks \"clientTime\""},
      {"unknown field", helloWith("admin", true), "unknown field \"admin\""},
      {"text for a number", helloWith("clientTime", "0"), "clientTime is not an integer"},
      {"float for a number", helloWith("clientTime", 1.5), "clientTime is not an integer"},
      {"number for a text", helloWith("gameVersion", 1), "gameVersion is not a text"},
      {"negative sequence", helloWith("seq", -1), "seq is out of range"},
      {"text sequence", helloWith("seq", "1"), "seq is not an integer"},
      {"int past 32 bits", roomWrite({{"k", 2147483648LL}}), "(a 32-bit int) is out of range"},
      {"long past 64 bits", roomWrite({{"k", json::array({18446744073709551615ULL})}}),
       "(a 64-bit int) is out of range"},
      {"list of two", roomWrite({{"k", json::array({1, 2})}}), "not a 64-bit int"},
      {"float value", roomWrite({{"k", 0.5}}), "is not a value"},
      {"binary value", roomWrite({{"k", json::binary({1, 2, 3})}}), "is not a value"},
      {"map value", roomWrite({{"k", {{"a", 1}}}}), "is not a value"},
      {"table that is a list", roomWrite(json::array({1})), "changes is not a table"},
      {"actor past int",
       Msgpack({{"v", 1},
                {"seq", 1},
                {"type", "SetPlayerProperties"},
                {"actorNumber", 4294967296LL},
                {"changes", json::object()}}),
       "actorNumber is out of range"},
      {"keys not texts", Msgpack({{"v", 1}, {"seq", 1}, {"type", "RemovePlayerProperties"}, {"keys", {1}}}),
       "a key is not a text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = wire::DecodeClientPacket(c.bytes);
    EXPECT_FALSE(decoded.packet);
    EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
  }

  // Names of the server's enumerations are checked as well.
  const auto refused =
      wire::DecodeServerPacket(Msgpack({{"v", 1}, {"seq", 1}, {"type", "Disconnected"}, {"cause", "Rapture"}}));
  EXPECT_FALSE(refused.packet);
  EXPECT_NE(refused.error.find("\"Rapture\" is not one the service knows"), std::string::npos) << refused.error;
}
