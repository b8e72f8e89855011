/*
 * Drives a running server over loopback sockets and checks what its clients receive as well as the
 * metrics and log lines it leaves behind. A room client opens a session over HTTP, upgrades to a
 * WebSocket at /rooms with that token, and then greets before it joins a room. Reads block, and a
 * client's messages must be consumed in the order they arrive, so the order of the awaits in a
 * test is part of what it checks. Effects that may show a little later, such as a falling gauge,
 * are polled.
 */
#include "server/server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "service_logic/rooms/wire_format.h"
#include "support/http_probe.h"
#include "support/running_server.h"
#include "support/test_certificate.h"

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using namespace service_logic::rooms;
using namespace std::chrono_literals;
using http_probe::Get;
using http_probe::HttpAnswer;
using http_probe::Metric;
using http_probe::SetReadTimeout;

namespace {

// Connects `socket` to the server's port; every read on it gives up after 5 s.
void ConnectLoopback(tcp::socket& socket, std::uint16_t port) {
  socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  SetReadTimeout(socket);
}

// A session's token for `identity`, opened over a connection of its own.
std::string OpenSession(std::uint16_t port, const std::string& identity) {
  const auto opened = http_probe::Post(port, "/v1/session", nlohmann::json{{"identity", identity}}.dump());
  // An answer that is not JSON or has no "session" throws here, so no client goes on with an empty
  // token.
  return nlohmann::json::parse(opened.body).at("session");
}

// A device identity of its own for each client.
std::string NextIdentity() {
  // Counts across the whole process, so clients that are given no identity do not end up sharing
  // one.
  static std::atomic<int> made = 0;
  return "device-" + std::to_string(++made);
}

// A room client on a blocking WebSocket, logged in as `identity`; every read gives up after 5 s.
class Client {
 public:
  explicit Client(std::uint16_t port, const std::string& identity = NextIdentity()) : ws_(io_) {
    const std::string authorization = "Bearer " + OpenSession(port, identity);
    auto& socket = ws_.next_layer();
    ConnectLoopback(socket, port);
    // The decorator edits the upgrade request while the handshake builds it, so it must be set
    // first. It captures the header by value because the stream keeps it after the constructor's
    // local is gone.
    ws_.set_option(websocket::stream_base::decorator(
        [authorization](websocket::request_type& request) { request.set(http::field::authorization, authorization); }));
    ws_.handshake("127.0.0.1", "/rooms");
    ws_.binary(true);
  }

  // Numbers packets 1, 2, 3 and so on, as the server expects. `SendBytes` leaves the counter
  // alone, so a packet encoded by hand carries its own number.
  void Send(ClientMessage message) { SendBytes(wire::Encode(ClientPacket{nextSequence_++, std::move(message)})); }
  // Raw bytes as one binary frame; a server that already closed is no failure here.
  void SendBytes(const wire::Bytes& bytes) {
    beast::error_code ignored;
    ws_.write(net::buffer(bytes), ignored);
  }
  void SendText(const std::string& text) {
    beast::error_code ignored;
    ws_.text(true);
    ws_.write(net::buffer(text), ignored);
    // Back to binary frames, or the packets sent after this one would go out as text, which the
    // server refuses.
    ws_.binary(true);
  }

  // The next packet; none when the link closed or went quiet.
  std::optional<ServerMessage> Next() {
    beast::flat_buffer buffer;
    beast::error_code error;
    ws_.read(buffer, error);
    if (error) return std::nullopt;
    const auto data = buffer.data();
    auto decoded = wire::DecodeServerPacket(
        std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data.data()), data.size()));
    EXPECT_TRUE(decoded.packet) << decoded.error;
    if (!decoded.packet) return std::nullopt;
    // Packets must arrive without a gap, the first as number 1. The received number is stored even
    // when this check fails, so one gap is reported once and not again for each later packet.
    EXPECT_EQ(decoded.packet->sequence, received_ + 1);
    received_ = decoded.packet->sequence;
    return std::move(decoded.packet->message);
  }

  // The next message of kind T, passing over room lists and pongs.
  template <class T>
  T Await() {
    // The cap ends the wait if the server keeps sending nothing but room lists and pongs. Any
    // other kind fails the test at once, so messages have to be awaited in the order they come.
    // After a failure the caller gets a default `T` and carries on.
    for (int i = 0; i < 50; ++i) {
      auto message = Next();
      if (!message) break;
      if (auto* wanted = std::get_if<T>(&*message)) return std::move(*wanted);
      if (std::holds_alternative<down::RoomList>(*message) || std::holds_alternative<down::Pong>(*message)) continue;
      ADD_FAILURE() << "expected " << typeid(T).name() << ", got " << wire::TypeName(*message);
      return T{};
    }
    ADD_FAILURE() << "no " << typeid(T).name() << " arrived";
    return T{};
  }

  // Reads until the server closes; its close frame, or none when the link just ended.
  std::optional<websocket::close_reason> Closed() {
    // Replies that were already on their way are read and dropped until the close shows up; a
    // flooded link can hold many of them.
    for (int i = 0; i < 10'000; ++i) {
      beast::flat_buffer buffer;
      beast::error_code error;
      ws_.read(buffer, error);
      // This error means that a close frame came in. A timeout or a reset takes the next branch
      // and gives none.
      if (error == websocket::error::closed) return ws_.reason();
      if (error) return std::nullopt;
    }
    return std::nullopt;
  }

  void Greet() {
    Send(up::Hello{"1.0", 42});
    // The welcome returns the client's own time, so 42 must come back unchanged.
    EXPECT_EQ(Await<down::Welcome>().clientTime, 42);
  }

 private:
  // Declared before the stream that is built on it, so that it is also destroyed after it.
  net::io_context io_;
  websocket::stream<tcp::socket> ws_;
  std::uint64_t nextSequence_ = 1;
  std::uint64_t received_ = 0;
};

// Polls until `condition` holds, for two seconds at most.
bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  // 200 waits of 10 ms make up the two seconds; this last call catches a condition that came true
  // during the final one.
  return condition();
}

// Two greeted players in room "123456", A its master.
struct Pair {
  explicit Pair(std::uint16_t port) : a(port), b(port) {
    a.Greet();
    b.Greet();
    // A waits for its own join before B sends one, which makes A the creator and actor 1, and B
    // actor 2. Reading B's entry at the end leaves neither side with an unread message, so a test
    // can await its own next.
    a.Send(up::JoinOrCreateRoom{"123456", {}, {{"Name", std::string("A")}}});
    const auto joined = a.Await<down::RoomJoined>();
    EXPECT_TRUE(joined.created);
    b.Send(up::JoinOrCreateRoom{"123456", {}, {{"Name", std::string("B")}}});
    EXPECT_FALSE(b.Await<down::RoomJoined>().created);
    EXPECT_EQ(a.Await<down::PlayerEntered>().player.actorNumber, 2);
  }
  // A writes a room key; both hear of it.
  void StillPlay(int questionNumber) {
    a.Send(up::SetRoomProperties{{{"QuestionNumber", questionNumber}}, {}});
    // Each side reads its own copy of the change. Leaving one unread would make a later await on
    // that client meet the wrong message.
    EXPECT_EQ(a.Await<down::RoomPropertiesChanged>().changes.at("QuestionNumber"), PropertyValue{questionNumber});
    EXPECT_EQ(b.Await<down::RoomPropertiesChanged>().changes.at("QuestionNumber"), PropertyValue{questionNumber});
  }
  Client a, b;
};

}  // namespace

TEST(LexiquorServer, TwoClientsMeetInARoomWriteWithCompareAndSetAndLeave) {
  RunningServer server;
  Client a(server.Port()), b(server.Port());
  a.Greet();
  b.Greet();

  // A enters the lobby before there is a room, so its first list is empty. B enters it after A has
  // joined one, and finds that room with one player.
  a.Send(up::JoinLobby{});
  a.Await<down::LobbyJoined>();
  EXPECT_TRUE(a.Await<down::RoomList>().rooms.empty());
  a.Send(up::JoinOrCreateRoom{"123456", {}, {{"Name", std::string("A")}}});
  const auto created = a.Await<down::RoomJoined>();
  EXPECT_TRUE(created.created);
  EXPECT_EQ(created.localActor, 1);

  b.Send(up::JoinLobby{});
  b.Await<down::LobbyJoined>();
  const auto list = b.Await<down::RoomList>();
  ASSERT_EQ(list.rooms.size(), 1u);
  EXPECT_EQ(list.rooms[0].name, "123456");
  EXPECT_EQ(list.rooms[0].playerCount, 1);
  b.Send(up::JoinOrCreateRoom{"123456", {}, {{"Name", std::string("B")}}});
  const auto joined = b.Await<down::RoomJoined>();
  EXPECT_FALSE(joined.created);
  EXPECT_EQ(joined.localActor, 2);
  EXPECT_EQ(joined.room->players.at(0).properties.at("Name"), PropertyValue{std::string("A")});
  const auto entered = a.Await<down::PlayerEntered>();
  EXPECT_EQ(entered.player.actorNumber, 2);
  EXPECT_EQ(entered.player.properties.at("Name"), PropertyValue{std::string("B")});

  // Both stamp the room if it has no stamp: A's holds, B hears the refusal with A's value.
  const PropertyValue stampA = std::int64_t{1798761600}, stampB = std::int64_t{1798761601};
  // The second table holds the values expected before the write, and an empty value stands for a
  // key that is absent. A's write finds no stamp and holds; B's identical condition then fails,
  // because the stamp is set.
  a.Send(up::SetRoomProperties{{{"CreateAt", stampA}}, {{"CreateAt", PropertyValue{}}}});
  EXPECT_EQ(a.Await<down::RoomPropertiesChanged>().changes.at("CreateAt"), stampA);
  b.Send(up::SetRoomProperties{{{"CreateAt", stampB}}, {{"CreateAt", PropertyValue{}}}});
  // B is in the room as well, so A's change reaches it before the refusal of its own write.
  const auto seen = b.Await<down::RoomPropertiesChanged>();
  // The stamp would also fit in 32 bits, so this checks that the wire keeps the type of the
  // integer and not just its value.
  EXPECT_EQ(TypeName(seen.changes.at("CreateAt")), "long");
  EXPECT_EQ(seen.changes.at("CreateAt"), stampA);
  // Copied out of the awaited message, which is a temporary and gone after this statement.
  const auto refused = *b.Await<down::Refused>().refusal;
  EXPECT_EQ(refused.reason, RefusalReason::ExpectedValuesDiffer);
  EXPECT_EQ(refused.current.at("CreateAt"), stampA);

  b.Send(up::SetPlayerProperties{2, {{"AnswerCount", 1}}});
  // `Await` fails on an unexpected kind, so this also shows that A was told nothing of B's refused
  // write.
  const auto changed = a.Await<down::PlayerPropertiesChanged>();
  EXPECT_EQ(changed.actorNumber, 2);
  EXPECT_EQ(changed.changes.at("AnswerCount"), PropertyValue{1});
  EXPECT_EQ(Metric(server.Port(), "lexiquor_rooms"), 1);

  b.Send(up::LeaveRoom{});
  EXPECT_EQ(a.Await<down::PlayerLeft>().actorNumber, 2);
  a.Send(up::Bye{});
  const auto goodbye = a.Closed();
  ASSERT_TRUE(goodbye);
  EXPECT_EQ(goodbye->code, websocket::close_code::normal);
  // With B gone and A closed the room is empty; the gauge is polled until the server has dropped
  // it.
  EXPECT_TRUE(Eventually([&] { return Metric(server.Port(), "lexiquor_rooms") == 0; }));
}

// The status of a WebSocket upgrade at /rooms that sends `authorization` (none when empty).
unsigned UpgradeStatus(std::uint16_t port, const std::string& authorization) {
  net::io_context io;
  tcp::socket socket(io);
  ConnectLoopback(socket, port);
  // The upgrade is written by hand because the test wants the bare HTTP status, including that of
  // a refusal.
  http::request<http::empty_body> request(http::verb::get, "/rooms", 11);
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::connection, "Upgrade");
  request.set(http::field::upgrade, "websocket");
  request.set(http::field::sec_websocket_version, "13");
  request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
  if (!authorization.empty()) request.set(http::field::authorization, authorization);
  http::write(socket, request);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.skip(true);  // a 101 has no body to wait for
  beast::error_code error;
  http::read_header(socket, buffer, parser, error);
  // 0 stands for no readable answer, so it cannot be mistaken for a real status.
  return error ? 0u : parser.get().result_int();
}

TEST(LexiquorServer, TheRoomLinkNeedsALiveSessionAndThePlayersUserIdIsTheServers) {
  RunningServer server;
  const std::string session = OpenSession(server.Port(), "device-forger");
  // In turn: no header, a token that was not handed out, a live token without its scheme, and a
  // live token under the wrong scheme.
  for (const std::string& header :
       {std::string(), std::string("Bearer ") + std::string(64, 'a'), session, "Basic " + session})
    EXPECT_EQ(UpgradeStatus(server.Port(), header), 401u) << header;
  // The same token passes once the header is right, so the refusals above were due to the header
  // and not to the session.
  EXPECT_EQ(UpgradeStatus(server.Port(), "Bearer " + session), 101u);
  EXPECT_EQ(Metric(server.Port(), "lexiquor_rooms"), 0);

  // B logs in under the identity that already opened a session above. The user id is worked out
  // from the identity, so the test can compute both expected ids itself.
  Client a(server.Port(), "device-honest"), b(server.Port(), "device-forger");
  a.Greet();
  b.Greet();
  const std::string idA = server::RoomUserIdOf(server::OwnerKeyOf("device-honest"));
  const std::string idB = server::RoomUserIdOf(server::OwnerKeyOf("device-forger"));
  // A asks for the user id "mine", and its table comes back with the server's id in that place.
  a.Send(up::JoinOrCreateRoom{"123456", {}, {{"UserId", std::string("mine")}}});
  EXPECT_EQ(a.Await<down::RoomJoined>().room->players.at(0).properties.at("UserId"), PropertyValue{idA});
  // B claims to be A, at the join and later, and writes A's table: each is refused, nothing changes.
  b.Send(up::JoinOrCreateRoom{"123456", {}, {{"UserId", idA}, {"Name", std::string("B")}}});
  const auto joined = b.Await<down::RoomJoined>();
  EXPECT_EQ(joined.room->players.at(1).properties.at("UserId"), PropertyValue{idB});
  EXPECT_EQ(a.Await<down::PlayerEntered>().player.properties.at("UserId"), PropertyValue{idB});
  b.Send(up::SetPlayerProperties{2, {{"UserId", idA}}});
  b.Send(up::RemovePlayerProperties{{"UserId"}});
  b.Send(up::SetPlayerProperties{1, {{"Name", std::string("pwned")}}});
  auto refused = *b.Await<down::Refused>().refusal;
  EXPECT_EQ(refused.reason, RefusalReason::NotOwner);
  // The refusal carries the value in force, which is still B's own id.
  EXPECT_EQ(refused.current.at("UserId"), PropertyValue{idB});
  EXPECT_EQ(b.Await<down::Refused>().refusal->reason, RefusalReason::NotOwner);
  b.Send(up::RemovePlayerProperties{});  // all of B's own keys but the user id
  // A removed key is announced as a change to an empty value. The whole table is compared, so the
  // user id is shown not to be among the removed keys.
  EXPECT_EQ(a.Await<down::PlayerPropertiesChanged>().changes, (PropertyTable{{"Name", PropertyValue{}}}));
  b.Await<down::PlayerPropertiesChanged>();
  // B leaves and joins again to get a fresh copy of both players' tables, which shows what the
  // room really holds after the refused writes.
  b.Send(up::LeaveRoom{});
  EXPECT_EQ(a.Await<down::PlayerLeft>().actorNumber, 2);
  b.Send(up::JoinOrCreateRoom{"123456", {}, {}});
  const auto again = b.Await<down::RoomJoined>();
  // A joined with nothing but a user id. Its table still equals just that, so the name B tried to
  // write is not there.
  EXPECT_EQ(again.room->players.at(0).properties, (PropertyTable{{"UserId", PropertyValue{idA}}}));
  // B sent no properties this time and still has its id.
  EXPECT_EQ(again.room->players.at(1).properties.at("UserId"), PropertyValue{idB});
}

TEST(LexiquorServer, AHostileClientIsClosedWithItsReasonWhileTheRoomPlaysOn) {
  server::Config config = RunningServer::Loopback();
  // Low limits make the cases below cheap to trigger: a 5000-byte frame is over 4096, and 200
  // pings in a burst are over 50 a second.
  config.maxMessageBytes = 4096;
  config.maxMessagesPerSecond = 50;
  RunningServer server(config);
  Pair pair(server.Port());

  const struct {
    const char* name;
    std::function<void(Client&)> send;
    websocket::close_code code;
    const char* reason;  // in the close frame and the log
  } cases[] = {
      {"garbage bytes",
       [](Client& c) {
         c.SendBytes({0xc1, 0xff, 0x00, 0x13});
       },
       websocket::close_code::policy_error, "malformed packet: not MessagePack"},
      {"a frame over the cap", [](Client& c) { c.SendBytes(wire::Bytes(5000, 0xc0)); }, websocket::close_code::too_big,
       "over 4096 bytes"},
      {"a text frame", [](Client& c) { c.SendText("{\"type\":\"Hello\"}"); }, websocket::close_code::policy_error,
       "a text frame"},
      {"a packet out of order",
       [](Client& c) {
         // Encoded by hand because `Send` would number a first packet 1; here it claims to be the
         // second.
         c.SendBytes(wire::Encode(ClientPacket{2, up::Hello{"1.0", 0}}));
       },
       websocket::close_code::policy_error, "packet 2 out of order, expected 1"},
      {"a game version past the service's cap",
       [](Client& c) {
         // The packet is well formed and in order, so it gets through the packet checks and it is
         // the room service that refuses it.
         c.Send(up::Hello{std::string(100, '9'), 0});
       },
       websocket::close_code::policy_error, "refused by the room service"},
      {"a flood",
       [](Client& c) {
         // The greeting comes first, so the pings come from a client that has been welcomed. Once
         // the server closes, the remaining writes fail quietly in `SendBytes`.
         c.Greet();
         for (int i = 0; i < 200; ++i) c.Send(up::Ping{i});
       },
       websocket::close_code::policy_error, "over 50 messages a second"},
  };
  long long refused = 0;
  int question = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Client hostile(server.Port());
    c.send(hostile);
    const auto closed = hostile.Closed();
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->code, c.code);
    // For an oversized frame only the close code is compared here; its reason is looked for in the
    // log below.
    if (c.code != websocket::close_code::too_big) {
      EXPECT_NE(std::string(closed->reason.data(), closed->reason.size()).find(c.reason), std::string::npos)
          << closed->reason;
    }
    EXPECT_TRUE(Eventually([&] { return server.Logged(c.reason); }));
    ++refused;
    // The total is expected to go up by one for each case, so a flood counts as one refusal and
    // not one for each message past the limit.
    EXPECT_TRUE(Eventually([&] { return Metric(server.Port(), "lexiquor_refused_messages_total") == refused; }));
    // The pair makes a round trip after each case, with a new number each time, so an answer left
    // over from an earlier case would not match.
    pair.StillPlay(question++);
  }
  // Only the pair's two links remain, so none of the closed clients is still counted.
  EXPECT_TRUE(Eventually([&] { return Metric(server.Port(), "lexiquor_connections") == 2; }));
}

TEST(LexiquorServer, AFloodingClientIsClosedAndAnotherRoomsRoundTripsStayWithinTheirBound) {
  RunningServer server;
  Pair pair(server.Port());
  Client flooder(server.Port());
  flooder.Greet();
  // The flooder writes in a room of its own; the pair can only be slowed through the server they
  // share.
  flooder.Send(up::JoinOrCreateRoom{"999999", {}, {}});
  flooder.Await<down::RoomJoined>();

  std::atomic<bool> flooded = false;
  std::thread flood([&] {
    // As fast as the socket takes them, far past the rate allowed: pings, and writes as large as a packet may be.
    PropertyTable fat;
    // 60 values of 1000 characters make a packet of about 60 kB.
    for (int k = 0; k < 60; ++k) fat["K" + std::to_string(k)] = std::string(1000, 'x');
    for (int i = 0; i < 5'000; ++i) {
      if (i % 2)
        flooder.Send(up::Ping{i});
      else
        flooder.Send(up::SetRoomProperties{fat, {}});
    }
    flooded = true;
  });
  std::chrono::steady_clock::duration slowest{};
  // Together with `flooded` this sets the length of the loop: at least 30 round trips even when
  // the flood ends early, and at most 200 when it drags on.
  int roundTrips = 0;
  // Round trips at a game's pace, under the rate allowed, until the flood is over.
  for (int question = 1; question <= 200 && (!flooded || roundTrips < 30); ++question, ++roundTrips) {
    const auto began = std::chrono::steady_clock::now();
    pair.StillPlay(question);
    slowest = std::max(slowest, std::chrono::steady_clock::now() - began);
    // The pause keeps A at or under 50 writes a second.
    std::this_thread::sleep_for(20ms);
  }
  // A `Client` has no locking, so the flooding thread must be finished before this one reads from
  // `flooder`.
  flood.join();
  // The slowest trip is held to the bound, since an average would hide a single long stall.
  EXPECT_LT(slowest, 100ms) << "the pair's slowest round trip";
  const auto closed = flooder.Closed();
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->code, websocket::close_code::policy_error);
  EXPECT_TRUE(Eventually([&] { return server.Logged("messages a second"); }));
  EXPECT_TRUE(Eventually([&] { return Metric(server.Port(), "lexiquor_connections") == 2; }));
}

TEST(LexiquorServer, HealthAndMetricsAnswerOverHttp) {
  RunningServer server;
  EXPECT_EQ(Get(server.Port(), "/health").status, 200u);
  EXPECT_EQ(Get(server.Port(), "/health").body, "ok\n");
  EXPECT_EQ(Get(server.Port(), "/nowhere").status, 404u);

  Pair pair(server.Port());
  pair.StillPlay(1);
  const auto metrics = Get(server.Port(), "/metrics");
  EXPECT_EQ(metrics.status, 200u);
  EXPECT_NE(metrics.body.find("# TYPE lexiquor_messages_in_total counter"), std::string::npos);
  // Two links are counted although this read comes over an HTTP connection of its own, so the
  // gauge is about room links.
  EXPECT_EQ(Metric(server.Port(), "lexiquor_connections"), 2);
  EXPECT_EQ(Metric(server.Port(), "lexiquor_rooms"), 1);
  // Two greetings and joins and one write came in; each side's welcome, join, entry and change went out.
  EXPECT_EQ(Metric(server.Port(), "lexiquor_messages_in_total"), 5);
  // Two welcomes, two joins, one entry that only A hears and one change that both hear: 2 + 2 + 1
  // + 2 = 7.
  EXPECT_TRUE(Eventually([&] { return Metric(server.Port(), "lexiquor_messages_out_total") == 7; }));
  EXPECT_EQ(Metric(server.Port(), "lexiquor_refused_messages_total"), 0);
}

TEST(LexiquorServer, MetricsTellHowLongRequestsAndRoomPacketsTook) {
  RunningServer server;
  Pair pair(server.Port());
  pair.StillPlay(1);
  ASSERT_EQ(Get(server.Port(), "/health").status, 200u);
  // One read serves all the checks below, so they see the same moment.
  const std::string body = Get(server.Port(), "/metrics").body;
  EXPECT_NE(body.find("# TYPE lexiquor_request_duration_seconds histogram\n"), std::string::npos);
  // The five room packets, and the two sessions and the health check before this read.
  EXPECT_NE(body.find("\nlexiquor_request_duration_seconds_count{kind=\"room\"} 5\n"), std::string::npos) << body;
  // The newlines at both ends tie the match to a whole line, so a count of 50 would not pass for
  // 5.
  EXPECT_NE(body.find("\nlexiquor_request_duration_seconds_bucket{kind=\"room\",le=\"+Inf\"} 5\n"), std::string::npos);
  EXPECT_NE(body.find("\nlexiquor_request_duration_seconds_count{kind=\"http\"} 3\n"), std::string::npos) << body;
}

// GET /health over TLS, trusting only `authority`: the answer's body, or why there is none.
std::string HttpsHealth(std::uint16_t port, const std::string& authority) {
  namespace ssl = net::ssl;
  net::io_context io;
  ssl::context tls(ssl::context::tls_client);
  // No default authorities are loaded, so a chain has to end in this one file.
  tls.load_verify_file(authority);
  tls.set_verify_mode(ssl::verify_peer);
  beast::ssl_stream<beast::tcp_stream> stream(io, tls);
  beast::get_lowest_layer(stream).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  beast::get_lowest_layer(stream).expires_after(5s);
  // Besides the chain, the certificate must name the address connected to. This has to be set
  // before the handshake, which runs the check.
  stream.set_verify_callback(ssl::host_name_verification("127.0.0.1"));
  beast::error_code error;
  stream.handshake(ssl::stream_base::client, error);
  // The library's message is handed back so that a caller can tell a failed verification from
  // other trouble.
  if (error) return "no TLS: " + error.message();
  http::request<http::empty_body> request(http::verb::get, "/health", 11);
  request.set(http::field::host, "127.0.0.1");
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response, error);
  return error ? "no answer: " + error.message() : response.body();
}

TEST(LexiquorServer, WithACertificateEveryConnectionIsTlsAndAClientTrustingAnotherAuthorityIsRefused) {
  // The certificate's own file is what a client trusts here, so the second certificate plays an
  // authority that did not sign the server's.
  const TestCertificate certificate("lexiquor-test"), stranger("stranger");
  server::Config config = RunningServer::Loopback(certificate.CertificateFile(), certificate.KeyFile());
  RunningServer server(config);
  EXPECT_TRUE(server.Logged("TLS (wss://, https://)"));
  EXPECT_EQ(HttpsHealth(server.Port(), certificate.CertificateFile()), "ok\n");
  EXPECT_NE(HttpsHealth(server.Port(), stranger.CertificateFile()).find("certificate verify failed"),
            std::string::npos);
  // A plain request gets no HTTP answer at all, which the probe reports as status 0.
  EXPECT_EQ(Get(server.Port(), "/health").status, 0u) << "no plain HTTP on a TLS port";
  EXPECT_EQ(HttpsHealth(server.Port(), certificate.CertificateFile()), "ok\n") << "still serving";

  config.tlsKey = stranger.KeyFile();  // not the certificate's
  server::Server mismatched(config, {});
  // A key that does not belong to the certificate must make `Listen` fail, so the mistake shows at
  // start and not at the first handshake.
  EXPECT_FALSE(mismatched.Listen());
}

TEST(LexiquorServer, BackEndRequestsShareOneConnectionAndAnOversizedBodyIsRefused) {
  server::Config config = RunningServer::Loopback();
  config.maxRequestBytes = 4096;
  // The echo route returns the owner that the session stands for and the size of the text, so one
  // answer shows that both reached the handler.
  RunningServer server(config, [](server::Server& s) {
    s.Routes().Route("/v1/test/Echo", [](const server::ApiRequest& request) {
      return server::ApiAnswer::Ok(
          {{"owner", request.owner}, {"size", request.body.at("text").get<std::string>().size()}});
    });
  });
  net::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), server.Port()));
  SetReadTimeout(stream.socket());
  // Kept from one request to the next, because a read may take in bytes beyond the end of one
  // response.
  beast::flat_buffer buffer;
  auto post = [&](const std::string& target, const std::string& session, const std::string& body) {
    http::request<http::string_body> request(http::verb::post, target, 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    if (!session.empty()) request.set(http::field::authorization, "Bearer " + session);
    request.keep_alive(true);
    request.body() = body;
    // Sets the Content-Length from the body, so it has to come after the body is assigned.
    request.prepare_payload();
    http::write(stream, request);
    http::response<http::string_body> response;
    beast::error_code error;
    http::read(stream, buffer, response, error);
    return HttpAnswer{error ? 0u : response.result_int(), response.body()};
  };
  const auto login = post("/v1/session", "", R"({"identity": "device-1"})");
  ASSERT_EQ(login.status, 200u) << login.body;
  const std::string session = nlohmann::json::parse(login.body)["session"];
  const auto echo = post("/v1/test/Echo", session, R"({"text": "hello"})");
  ASSERT_EQ(echo.status, 200u) << echo.body;
  EXPECT_EQ(nlohmann::json::parse(echo.body)["ok"]["size"], 5);
  EXPECT_EQ(nlohmann::json::parse(echo.body)["ok"]["owner"], server::OwnerKeyOf("device-1"));

  // The JSON around the text adds 11 bytes, so the body is 5011 bytes against a limit of 4096.
  EXPECT_EQ(post("/v1/test/Echo", session, nlohmann::json{{"text", std::string(5000, 'x')}}.dump()).status, 413u);
  // An oversized HTTP body goes into the same counter as a refused room message.
  EXPECT_EQ(Metric(server.Port(), "lexiquor_refused_messages_total"), 1);
  EXPECT_EQ(Get(server.Port(), "/health").status, 200u);
}

TEST(LexiquorServer, DrainClosesEveryClientWithAReasonAndStops) {
  RunningServer server;
  Pair pair(server.Port());

  const auto began = std::chrono::steady_clock::now();
  server.Server().Drain();
  for (Client* client : {&pair.a, &pair.b}) {
    // Reading also answers the server's close frame, which lets each connection finish and the
    // drain end early.
    const auto closed = client->Closed();
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->code, websocket::close_code::going_away);
    EXPECT_EQ(std::string(closed->reason.data(), closed->reason.size()), "server shutting down");
  }
  EXPECT_TRUE(server.Stopped(2s));
  EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
  EXPECT_TRUE(server.Logged("drained"));

  net::io_context io;
  tcp::socket socket(io);
  beast::error_code error;
  // The overload with an error code is used because the connection is meant to fail; the other one
  // would throw.
  socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), server.Port()), error);
  EXPECT_TRUE(error) << "a drained server accepts no connection";
}

TEST(LexiquorServer, DrainEndsWithinItsBoundWhenAClientNeverAnswers) {
  server::Config config = RunningServer::Loopback();
  config.drainSeconds = 1;
  RunningServer server(config);
  Client client(server.Port());  // greets, then never reads the server's close
  client.Greet();

  server.Server().Drain();
  // The client sends no reply to the close, so the server has to give up after its one second.
  // Three seconds leave room for that.
  EXPECT_TRUE(server.Stopped(3s));
  EXPECT_TRUE(server.Logged("drain time up with 1 connections still open"));
}
