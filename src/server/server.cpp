#include "server/server.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <csignal>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "server/api.h"
#include "server/rate_limit.h"
#include "server/sessions.h"
#include "service_logic/rooms/room_server.h"
#include "service_logic/rooms/wire_format.h"

namespace server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;
namespace rooms = service_logic::rooms;
namespace wire = service_logic::rooms::wire;

constexpr auto kHttpTimeout = 10s;
constexpr std::size_t kHttpHeaderBytes = 8 * 1024;
// Packets waiting for a client that reads too slowly, at most.
constexpr std::size_t kMaxQueuedBytes = 4 * 1024 * 1024;
// A close frame's reason holds 123 bytes.
constexpr std::size_t kCloseReasonBytes = 123;

std::string Endpoint(const tcp::socket& socket) {
  boost::system::error_code error;
  const auto remote = socket.remote_endpoint(error);
  if (error) return "an unknown address";
  return remote.address().to_string() + ":" + std::to_string(remote.port());
}

// A client's text for the log: printable ASCII, at most 64 characters.
std::string Printable(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < 64; ++i) out += text[i] >= 0x20 && text[i] < 0x7f ? text[i] : '?';
  return out;
}

}  // namespace

// One accepted TCP connection, plain HTTP or a room link.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  virtual ~Connection() = default;
  // Ends the connection for the drain.
  virtual void Shutdown() = 0;
};

struct ServerState {
  ServerState(Config c, LogSink l) : config(std::move(c)), log(std::move(l)) {}

  void Log(const std::string& line) {
    if (log) log(line);
  }
  void Accept();
  void ScheduleTick();
  void StartDrain(const std::string& why);
  void Closed(std::uint64_t id);
  void CountRooms() { metrics.rooms = static_cast<std::int64_t>(rooms.RoomCount()); }

  Config config;
  LogSink log;
  Metrics metrics;
  net::io_context io{1};
  tcp::acceptor acceptor{io};
  net::steady_timer tick{io};
  net::steady_timer drainTimer{io};
  net::signal_set signals{io};
  rooms::RoomServer rooms;
  Sessions sessions{std::chrono::seconds(config.sessionIdleSeconds), config.maxSessions};
  Api api{sessions};
  std::map<std::uint64_t, std::weak_ptr<Connection>> open;
  std::uint64_t nextConnection = 1;
  std::uint16_t port = 0;
  bool draining = false;
};

namespace {

// A WebSocket link at /rooms: one peer of the room service.
class RoomConnection final : public Connection {
 public:
  RoomConnection(ServerState& server, std::uint64_t id, beast::tcp_stream stream)
      : server_(server),
        id_(id),
        ws_(std::move(stream)),
        remote_(Endpoint(beast::get_lowest_layer(ws_).socket())),
        rate_(server.config.maxMessagesPerSecond) {}

  void Start(http::request<http::string_body> request) {
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout{10s, 30s, true});
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(http::field::server, "lexiquor-server"); }));
    ws_.read_message_max(server_.config.maxMessageBytes);
    ws_.binary(true);
    ws_.async_accept(request, [self = Self()](beast::error_code error) { self->OnAccept(error); });
  }

  void Shutdown() override {
    if (accepted_) return Close(websocket::close_code::going_away, "server shutting down");
    beast::error_code ignored;  // mid-handshake: the handshake fails and finishes
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

 private:
  std::shared_ptr<RoomConnection> Self() { return std::static_pointer_cast<RoomConnection>(shared_from_this()); }

  void OnAccept(beast::error_code error) {
    if (error) return Finish("WebSocket handshake failed: " + error.message());
    if (server_.draining) {
      accepted_ = true;
      ++server_.metrics.connections;
      Close(websocket::close_code::going_away, "server shutting down");
      return;
    }
    std::weak_ptr<RoomConnection> weak = Self();
    peer_ = server_.rooms.Accept([weak](rooms::ServerPacket packet) {
      if (auto self = weak.lock()) self->Deliver(std::move(packet));
    });
    accepted_ = true;
    ++server_.metrics.connections;
    server_.Log("connection " + std::to_string(id_) + " open from " + remote_ + " (room peer " + std::to_string(peer_) +
                ")");
    Read();
  }

  void Read() {
    ws_.async_read(buffer_, [self = Self()](beast::error_code error, std::size_t) { self->OnRead(error); });
  }

  void OnRead(beast::error_code error) {
    if (error) {
      if (closing_) return;  // the close's own completion finishes
      if (error == websocket::error::closed) {
        const auto& reason = ws_.reason();
        return Finish("closed by the client (code " + std::to_string(reason.code) +
                      (reason.reason.empty()
                           ? ""
                           : ", \"" + Printable(std::string_view(reason.reason.data(), reason.reason.size())) + "\"") +
                      ")");
      }
      if (error == websocket::error::message_too_big) {
        ++server_.metrics.refusedMessages;
        return Finish("sent a message over " + std::to_string(server_.config.maxMessageBytes) + " bytes");
      }
      return Finish("connection lost: " + error.message());
    }
    if (!ws_.got_binary()) return Refuse("a text frame; packets travel as binary frames");
    if (!rate_.Allow(RateLimit::Clock::now()))
      return Refuse("over " + std::to_string(server_.config.maxMessagesPerSecond) + " messages a second");

    const auto data = buffer_.data();
    auto decoded = wire::DecodeClientPacket(
        std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data.data()), data.size()));
    buffer_.consume(buffer_.size());
    if (!decoded.packet) return Refuse("malformed packet: " + decoded.error);
    if (decoded.packet->sequence != nextSequence_)
      return Refuse("packet " + std::to_string(decoded.packet->sequence) + " out of order, expected " +
                    std::to_string(nextSequence_));
    ++nextSequence_;
    ++server_.metrics.messagesIn;
    const bool bye = std::holds_alternative<rooms::up::Bye>(decoded.packet->message);
    server_.rooms.Receive(peer_, std::move(*decoded.packet));
    server_.CountRooms();
    if (!server_.rooms.HasPeer(peer_)) {
      peerGone_ = true;
      if (bye) return Close(websocket::close_code::normal, "goodbye");
      return Refuse("refused by the room service");
    }
    if (!closing_) Read();
  }

  // Called by the room service, inside its own calls: only queues and closes, never calls it back.
  void Deliver(rooms::ServerPacket packet) {
    if (closing_ || finished_) return;
    const bool disconnected = std::holds_alternative<rooms::down::Disconnected>(packet.message);
    auto bytes = std::make_shared<const wire::Bytes>(wire::Encode(packet));
    if (queuedBytes_ + bytes->size() > kMaxQueuedBytes)
      return Close(websocket::close_code::policy_error,
                   "reads too slowly: over " + std::to_string(kMaxQueuedBytes) + " bytes waiting");
    queuedBytes_ += bytes->size();
    queue_.push_back(std::move(bytes));
    if (!writing_) WriteNext();
    if (disconnected) {
      peerGone_ = true;
      Close(websocket::close_code::normal,
            "dropped by the room service: " +
                std::string(rooms::Name(std::get<rooms::down::Disconnected>(packet.message).cause)),
            true);
    }
  }

  void WriteNext() {
    writing_ = true;
    ws_.async_write(net::buffer(*queue_.front()),
                    [self = Self()](beast::error_code error, std::size_t) { self->OnWrite(error); });
  }

  void OnWrite(beast::error_code error) {
    writing_ = false;
    queuedBytes_ -= queue_.front()->size();
    queue_.pop_front();
    if (error) return Finish(closing_ ? why_ : "connection lost while sending: " + error.message());
    ++server_.metrics.messagesOut;
    if (closing_ && !flush_) queue_.clear();
    if (!queue_.empty()) return WriteNext();
    if (closing_) StartClose();
  }

  void Refuse(const std::string& why) {
    ++server_.metrics.refusedMessages;
    Close(websocket::close_code::policy_error, why);
  }

  // Sends a close frame with `why` once the write under way (and, with `flush`, the queue) is out.
  void Close(websocket::close_code code, const std::string& why, bool flush = false) {
    if (closing_ || finished_) return;
    closing_ = true;
    flush_ = flush;
    why_ = why;
    reason_ = websocket::close_reason(code, beast::string_view(why.data(), std::min(why.size(), kCloseReasonBytes)));
    if (!flush_) {
      while (queue_.size() > (writing_ ? 1u : 0u)) {
        queuedBytes_ -= queue_.back()->size();
        queue_.pop_back();
      }
    }
    if (!writing_) StartClose();
  }

  void StartClose() {
    ws_.async_close(reason_, [self = Self()](beast::error_code) { self->Finish(self->why_); });
  }

  void Finish(const std::string& why) {
    if (finished_) return;
    finished_ = true;
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    if (accepted_) {
      --server_.metrics.connections;
      if (peer_ != 0 && !peerGone_) {
        // The room service hears of the end in a call of its own, never inside one of its sends.
        net::post(server_.io, [&server = server_, peer = peer_, sequence = nextSequence_] {
          server.rooms.Receive(peer, rooms::ClientPacket{sequence, rooms::up::Bye{}});
          server.CountRooms();
        });
      }
      server_.Log("connection " + std::to_string(id_) + " closed: " + why);
    }
    server_.Closed(id_);
  }

  ServerState& server_;
  std::uint64_t id_;
  websocket::stream<beast::tcp_stream> ws_;
  std::string remote_;
  RateLimit rate_;
  beast::flat_buffer buffer_;
  rooms::RoomServer::PeerId peer_ = 0;
  std::uint64_t nextSequence_ = 1;
  std::deque<std::shared_ptr<const wire::Bytes>> queue_;
  std::size_t queuedBytes_ = 0;
  bool writing_ = false;
  bool accepted_ = false;
  bool peerGone_ = false;
  bool closing_ = false;
  bool flush_ = false;
  bool finished_ = false;
  std::string why_;
  websocket::close_reason reason_;
};

// Reads requests: an upgrade at /rooms becomes a RoomConnection; GET /health and /metrics and
// the back-ends' POSTs are answered, on one connection while the client keeps it alive.
class HttpConnection final : public Connection {
 public:
  HttpConnection(ServerState& server, std::uint64_t id, tcp::socket socket)
      : server_(server), id_(id), stream_(std::move(socket)), rate_(server.config.maxMessagesPerSecond) {}

  void Start() {
    parser_.emplace();
    parser_->header_limit(kHttpHeaderBytes);
    parser_->body_limit(server_.config.maxRequestBytes);
    stream_.expires_after(kHttpTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = Self()](beast::error_code error, std::size_t) { self->OnRead(error); });
  }

  void Shutdown() override {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

 private:
  std::shared_ptr<HttpConnection> Self() { return std::static_pointer_cast<HttpConnection>(shared_from_this()); }

  void OnRead(beast::error_code error) {
    if (error == http::error::body_limit) {
      ++server_.metrics.refusedMessages;
      return Respond(http::status::payload_too_large,
                     "over " + std::to_string(server_.config.maxRequestBytes) + " bytes\n", false);
    }
    if (error) return server_.Closed(id_);
    auto request = parser_->release();
    if (websocket::is_upgrade(request)) {
      if (request.target() == "/rooms") {
        auto room = std::make_shared<RoomConnection>(server_, id_, std::move(stream_));
        server_.open[id_] = room;
        room->Start(std::move(request));
        return;
      }
      return Respond(http::status::not_found, "no WebSocket here; the rooms are at /rooms\n", false);
    }
    const bool keepAlive = request.keep_alive() && !server_.draining;
    const std::string_view target(request.target().data(), request.target().size());
    if (request.method() == http::verb::post && server_.api.Serves(target)) return Answer(request, target, keepAlive);
    if (target != "/health" && target != "/metrics") return Respond(http::status::not_found, "not found\n", keepAlive);
    if (request.method() != http::verb::get) return Respond(http::status::method_not_allowed, "GET only\n", keepAlive);
    if (target == "/health") return Respond(http::status::ok, "ok\n", keepAlive);
    Respond(http::status::ok, server_.metrics.Render(), keepAlive, "text/plain; version=0.0.4");
  }

  void Answer(const http::request<http::string_body>& request, std::string_view target, bool keepAlive) {
    if (!rate_.Allow(RateLimit::Clock::now())) {
      ++server_.metrics.refusedMessages;
      return Respond(http::status::too_many_requests,
                     "over " + std::to_string(server_.config.maxMessagesPerSecond) + " requests a second\n", false);
    }
    const auto started = std::chrono::steady_clock::now();
    const auto authorization = request[http::field::authorization];
    const ApiAnswer answer = server_.api.Handle(target, std::string_view(authorization.data(), authorization.size()),
                                                request.body(), started);
    if (answer.status >= 400) ++server_.metrics.refusedMessages;
    Respond(static_cast<http::status>(answer.status), answer.body.dump(), keepAlive, "application/json");
  }

  void Respond(http::status status, std::string body, bool keepAlive, const char* type = "text/plain") {
    auto response = std::make_shared<http::response<http::string_body>>(status, 11);
    response->set(http::field::server, "lexiquor-server");
    response->set(http::field::content_type, type);
    response->keep_alive(keepAlive);
    response->body() = std::move(body);
    response->prepare_payload();
    http::async_write(stream_, *response, [self = Self(), response, keepAlive](beast::error_code error, std::size_t) {
      if (!error && keepAlive && !self->server_.draining) return self->Start();
      beast::error_code ignored;
      self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
      self->server_.Closed(self->id_);
    });
  }

  ServerState& server_;
  std::uint64_t id_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  RateLimit rate_;
  std::optional<http::request_parser<http::string_body>> parser_;
};

}  // namespace

void ServerState::Accept() {
  acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
    if (error == net::error::operation_aborted || draining) return;
    if (error) {
      Log("accept failed: " + error.message());
      // Out of descriptors and the like: try again shortly rather than spin.
      auto retry = std::make_shared<net::steady_timer>(io, 100ms);
      retry->async_wait([this, retry](beast::error_code) {
        if (!draining) Accept();
      });
      return;
    }
    if (open.size() >= config.maxConnections) {
      Log("refused a connection from " + Endpoint(socket) + ": " + std::to_string(open.size()) +
          " open, the most allowed");
      beast::error_code ignored;
      socket.close(ignored);
    } else {
      const std::uint64_t id = nextConnection++;
      // Small packets go out at once, not held back for an acknowledgement.
      beast::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      auto connection = std::make_shared<HttpConnection>(*this, id, std::move(socket));
      open[id] = connection;
      connection->Start();
    }
    Accept();
  });
}

void ServerState::ScheduleTick() {
  tick.expires_after(std::chrono::milliseconds(config.tickMilliseconds));
  tick.async_wait([this](beast::error_code error) {
    if (error || draining) return;
    rooms.Tick();
    CountRooms();
    ScheduleTick();
  });
}

void ServerState::StartDrain(const std::string& why) {
  if (draining) return;
  draining = true;
  Log("draining (" + why + "): " + std::to_string(open.size()) + " connections to close, " +
      std::to_string(config.drainSeconds) + " s at most");
  beast::error_code ignored;
  acceptor.close(ignored);
  tick.cancel();
  signals.cancel();
  // Shutting one down may end it at once, and with it its entry.
  std::vector<std::shared_ptr<Connection>> live;
  for (auto& [id, weak] : open)
    if (auto connection = weak.lock()) live.push_back(std::move(connection));
  for (auto& connection : live) connection->Shutdown();
  if (open.empty()) {
    Log("drained");
    io.stop();
    return;
  }
  drainTimer.expires_after(std::chrono::seconds(config.drainSeconds));
  drainTimer.async_wait([this](beast::error_code error) {
    if (error) return;
    Log("drain time up with " + std::to_string(open.size()) + " connections still open; stopping");
    io.stop();
  });
}

void ServerState::Closed(std::uint64_t id) {
  open.erase(id);
  if (draining && open.empty()) {
    drainTimer.cancel();
    Log("drained");
    io.stop();
  }
}

Server::Server(Config config, LogSink log) : impl_(std::make_unique<ServerState>(std::move(config), std::move(log))) {}

Server::~Server() = default;

bool Server::Listen() {
  ServerState& s = *impl_;
  beast::error_code error;
  const auto address = net::ip::make_address(s.config.bind, error);
  if (error) {
    s.Log("cannot listen: " + s.config.bind + " is not an IP address");
    return false;
  }
  const tcp::endpoint endpoint(address, s.config.port);
  auto fail = [&](const char* step) {
    s.Log(std::string("cannot listen on ") + s.config.bind + ":" + std::to_string(s.config.port) + " (" + step +
          "): " + error.message());
    return false;
  };
  if (s.acceptor.open(endpoint.protocol(), error)) return fail("open");
  if (s.acceptor.set_option(net::socket_base::reuse_address(true), error)) return fail("reuse address");
  if (s.acceptor.bind(endpoint, error)) return fail("bind");
  if (s.acceptor.listen(net::socket_base::max_listen_connections, error)) return fail("listen");
  s.port = s.acceptor.local_endpoint().port();
  s.Log("listening on " + s.config.bind + ":" + std::to_string(s.port) +
        ": WebSocket /rooms, GET /health, GET /metrics; plain TCP without TLS (TLS comes later)" +
        (address.is_loopback() ? ", loopback only" : ", NOT loopback: --insecure was given"));
  return true;
}

std::uint16_t Server::Port() const { return impl_->port; }

void Server::DrainOnSignals() {
  ServerState& s = *impl_;
  s.signals.add(SIGTERM);
  s.signals.add(SIGINT);
  s.signals.async_wait([&s](beast::error_code error, int signal) {
    if (error) return;
    s.StartDrain(signal == SIGTERM ? "SIGTERM" : "SIGINT");
  });
}

void Server::Run() {
  ServerState& s = *impl_;
  s.Log("room service up: tick every " + std::to_string(s.config.tickMilliseconds) + " ms, at most " +
        std::to_string(s.config.maxConnections) + " connections, " + std::to_string(s.config.maxMessageBytes) +
        " bytes and " + std::to_string(s.config.maxMessagesPerSecond) + " messages a second per client");
  s.Accept();
  s.ScheduleTick();
  s.io.run();
  s.Log("stopped");
}

void Server::Drain() {
  net::post(impl_->io, [&s = *impl_] { s.StartDrain("asked"); });
}

const Metrics& Server::Stats() const { return impl_->metrics; }

Metrics& Server::Counters() { return impl_->metrics; }

Api& Server::Routes() { return impl_->api; }

}  // namespace server
