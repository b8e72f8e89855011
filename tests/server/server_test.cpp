#include "server/server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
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

// A room client on a blocking WebSocket; every read gives up after 5 s.
class Client {
 public:
  explicit Client(std::uint16_t port) : ws_(io_) {
    auto& socket = ws_.next_layer();
    socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    SetReadTimeout(socket);
    ws_.handshake("127.0.0.1", "/rooms");
    ws_.binary(true);
  }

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
    EXPECT_EQ(decoded.packet->sequence, received_ + 1);
    received_ = decoded.packet->sequence;
    return std::move(decoded.packet->message);
  }

  // The next message of kind T, passing over room lists and pongs.
  template <class T>
  T Await() {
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
    for (int i = 0; i < 10'000; ++i) {
      beast::flat_buffer buffer;
      beast::error_code error;
      ws_.read(buffer, error);
      if (error == websocket::error::closed) return ws_.reason();
      if (error) return std::nullopt;
    }
    return std::nullopt;
  }

  void Greet() {
    Send(up::Hello{"1.0", 42});
    EXPECT_EQ(Await<down::Welcome>().clientTime, 42);
  }

 private:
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
  return condition();
}

// Two greeted players in room "123456", A its master.
struct Pair {
  explicit Pair(std::uint16_t port) : a(port), b(port) {
    a.Greet();
    b.Greet();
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
  EXPECT_EQ(joined.room.players.at(0).properties.at("Name"), PropertyValue{std::string("A")});
  const auto entered = a.Await<down::PlayerEntered>();
  EXPECT_EQ(entered.player.actorNumber, 2);
  EXPECT_EQ(entered.player.properties.at("Name"), PropertyValue{std::string("B")});

  // Both stamp the room if it has no stamp: A's holds, B hears the refusal with A's value.
  const PropertyValue stampA = std::int64_t{1798761600}, stampB = std::int64_t{1798761601};
  a.Send(up::SetRoomProperties{{{"CreateAt", stampA}}, {{"CreateAt", PropertyValue{}}}});
  EXPECT_EQ(a.Await<down::RoomPropertiesChanged>().changes.at("CreateAt"), stampA);
  b.Send(up::SetRoomProperties{{{"CreateAt", stampB}}, {{"CreateAt", PropertyValue{}}}});
  const auto seen = b.Await<down::RoomPropertiesChanged>();
  EXPECT_EQ(TypeName(seen.changes.at("CreateAt")), "long");
  EXPECT_EQ(seen.changes.at("CreateAt"), stampA);
  const auto refused = b.Await<down::Refused>().refusal;
  EXPECT_EQ(refused.reason, RefusalReason::ExpectedValuesDiffer);
  EXPECT_EQ(refused.current.at("CreateAt"), stampA);

  b.Send(up::SetPlayerProperties{2, {{"AnswerCount", 1}}});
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
  EXPECT_TRUE(Eventually([&] { return Metric(server.Port(), "lexiquor_rooms") == 0; }));
}

TEST(LexiquorServer, AHostileClientIsClosedWithItsReasonWhileTheRoomPlaysOn) {
  server::Config config = RunningServer::Loopback();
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
         c.SendBytes(wire::Encode(ClientPacket{2, up::Hello{"1.0", 0}}));
       },
       websocket::close_code::policy_error, "packet 2 out of order, expected 1"},
      {"a game version past the service's cap",
       [](Client& c) {
         c.Send(up::Hello{std::string(100, '9'), 0});
       },
       websocket::close_code::policy_error, "refused by the room service"},
      {"a flood",
       [](Client& c) {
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
    if (c.code != websocket::close_code::too_big) {
      EXPECT_NE(std::string(closed->reason.data(), closed->reason.size()).find(c.reason), std::string::npos)
          << closed->reason;
    }
    EXPECT_TRUE(Eventually([&] { return server.Logged(c.reason); }));
    ++refused;
    EXPECT_TRUE(Eventually([&] { return Metric(server.Port(), "lexiquor_refused_messages_total") == refused; }));
    pair.StillPlay(question++);
  }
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
  EXPECT_EQ(Metric(server.Port(), "lexiquor_connections"), 2);
  EXPECT_EQ(Metric(server.Port(), "lexiquor_rooms"), 1);
  // Two greetings and joins and one write came in; each side's welcome, join, entry and change went out.
  EXPECT_EQ(Metric(server.Port(), "lexiquor_messages_in_total"), 5);
  EXPECT_TRUE(Eventually([&] { return Metric(server.Port(), "lexiquor_messages_out_total") == 7; }));
  EXPECT_EQ(Metric(server.Port(), "lexiquor_refused_messages_total"), 0);
}

TEST(LexiquorServer, BackEndRequestsShareOneConnectionAndAnOversizedBodyIsRefused) {
  server::Config config = RunningServer::Loopback();
  config.maxRequestBytes = 4096;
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
  beast::flat_buffer buffer;
  auto post = [&](const std::string& target, const std::string& session, const std::string& body) {
    http::request<http::string_body> request(http::verb::post, target, 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    if (!session.empty()) request.set(http::field::authorization, "Bearer " + session);
    request.keep_alive(true);
    request.body() = body;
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

  EXPECT_EQ(post("/v1/test/Echo", session, nlohmann::json{{"text", std::string(5000, 'x')}}.dump()).status, 413u);
  EXPECT_EQ(Metric(server.Port(), "lexiquor_refused_messages_total"), 1);
  EXPECT_EQ(Get(server.Port(), "/health").status, 200u);
}

TEST(LexiquorServer, DrainClosesEveryClientWithAReasonAndStops) {
  RunningServer server;
  Pair pair(server.Port());

  const auto began = std::chrono::steady_clock::now();
  server.Server().Drain();
  for (Client* client : {&pair.a, &pair.b}) {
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
  EXPECT_TRUE(server.Stopped(3s));
  EXPECT_TRUE(server.Logged("drain time up with 1 connections still open"));
}
