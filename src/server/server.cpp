/*
 * Runs the network side on one io_context: accepted sockets, HTTP requests, WebSocket room links,
 * the room tick and the drain. ServerState is what they share. Accept gives each socket to an
 * HttpConnection, which answers requests or moves its stream into a RoomConnection. A PeerChannel
 * per session stands between a link and the room service, so a peer can outlive a cut link.
 * Handlers run on the thread inside Run, so the state needs no locks. Listen comes first, then
 * DrainOnSignals if wanted, then Run.
 */
#include "server/server.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <charconv>
#include <chrono>
#include <csignal>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "server/api.h"
#include "server/peer_channel.h"
#include "server/rate_limit.h"
#include "server/sessions.h"
#include "service_logic/rooms/link_resume.h"
#include "service_logic/rooms/room_server.h"
#include "service_logic/rooms/wire_format.h"

namespace server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
namespace ssl = net::ssl;
using namespace std::chrono_literals;
using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
namespace rooms = service_logic::rooms;
namespace wire = service_logic::rooms::wire;
using wire::kReceivedHeader;

// Set before the TLS handshake and afresh before each request is read, so a kept-alive connection
// that stays idle this long ends too.
constexpr auto kHttpTimeout = 10s;
constexpr std::size_t kHttpHeaderBytes = 8 * 1024;
// Packets waiting for a client that reads too slowly, at most.
constexpr std::size_t kMaxQueuedBytes = 4 * 1024 * 1024;
// A close frame's reason holds 123 bytes.
constexpr std::size_t kCloseReasonBytes = 123;

// The client may be gone already; with an error_code the lookup then reports it rather than
// throwing.
std::string Endpoint(const tcp::socket& socket) {
  boost::system::error_code error;
  const auto remote = socket.remote_endpoint(error);
  if (error) return "an unknown address";
  return remote.address().to_string() + ":" + std::to_string(remote.port());
}

// A client's text for the log: printable ASCII, at most 64 characters.
std::string Printable(std::string_view text) {
  std::string out;
  // Bytes above 0x7f become '?' whether char is signed or not: as negative values they fail the
  // first test, as large ones the second. Line breaks go the same way, so the text stays on its
  // log line.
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

// Member order matters: `config` comes first because `rooms` and `sessions` are built from it, and
// `io` precedes the acceptor, timers and signal set that are built on it and must be destroyed
// before it.
struct ServerState {
  ServerState(Config c, LogSink l) : config(std::move(c)), log(std::move(l)) {}

  void Log(const std::string& line) {
    if (log) log(line);
  }
  void Accept();
  void ScheduleTick();
  void StartDrain(const std::string& why);
  void Closed(std::uint64_t id);
  template <class Http>
  void Open(std::uint64_t id, std::shared_ptr<Http> connection) {
    // Entered before Start, so that Closed has an entry to remove however the connection ends. The
    // pointer is weak: a connection is kept alive by the handlers of its pending operations.
    open[id] = connection;
    connection->Start();
  }
  // Runs after each Receive and Tick to bring the gauge up to date.
  void CountRooms() { metrics.rooms = static_cast<std::int64_t>(rooms.RoomCount()); }
  // The channel of a new link with the session `key`, or the one `resumeAfter` takes up (null
  // when there is none to take up). A peer left waiting on that session goes.
  std::shared_ptr<PeerChannel> ChannelFor(const std::string& key, std::optional<std::uint64_t> resumeAfter);
  void EndChannel(const std::shared_ptr<PeerChannel>& channel);

  Config config;
  LogSink log;
  Metrics metrics;
  // The hint 1 tells Asio that a single thread runs the context.
  net::io_context io{1};
  tcp::acceptor acceptor{io};
  net::steady_timer tick{io};
  net::steady_timer drainTimer{io};
  net::signal_set signals{io};
  rooms::RoomServer rooms{[this] {
    rooms::ServerOptions options;
    // The long long factor makes this a 64-bit product; the default 10 s becomes 10000 ms.
    options.timeoutMilliseconds = config.peerTimeoutSeconds * 1000LL;
    return options;
  }()};
  // The room peers by the session they were opened with; a link cut short leaves its peer here
  // until it resumes or the room service drops it.
  std::map<std::string, std::shared_ptr<PeerChannel>> channels;
  std::optional<ssl::context> tls;  // when the config names a certificate
  Sessions sessions{std::chrono::seconds(config.sessionIdleSeconds), config.maxSessions};
  Api api{sessions};
  std::map<std::uint64_t, std::weak_ptr<Connection>> open;
  std::uint64_t nextConnection = 1;
  // The port really bound, set by Listen; it differs from the configured one when that is 0.
  std::uint16_t port = 0;
  // Set once by StartDrain and not cleared again. Handlers test it before they start new work.
  bool draining = false;
};

namespace {

// A WebSocket link at /rooms: one peer of the room service.
template <class Stream>
class RoomConnection final : public Connection {
 public:
  // `resumeAfter`: the link takes up `channel`'s peer, whose client had the packets up to that one.
  RoomConnection(ServerState& server, std::uint64_t id, Stream stream, std::string userId,
                 std::shared_ptr<PeerChannel> channel, std::optional<std::uint64_t> resumeAfter)
      : server_(server),
        id_(id),
        userId_(std::move(userId)),
        channel_(std::move(channel)),
        resumeAfter_(resumeAfter),
        ws_(std::move(stream)),
        remote_(Endpoint(beast::get_lowest_layer(ws_).socket())),
        rate_(server.config.maxMessagesPerSecond) {}

  void Start(http::request<http::string_body> request) {
    // The WebSocket stream keeps its own timeouts, and the HTTP deadline still set on the TCP
    // layer would cut the link.
    beast::get_lowest_layer(ws_).expires_never();
    // The handshake gets 10 s. A link idle for 30 s is dropped, with pings sent before that so
    // that a quiet but living client stays.
    ws_.set_option(websocket::stream_base::timeout{10s, 30s, true});
    // Tells a resuming client the last of its packets that arrived: with 8 expected next, the
    // header says 7. A new link gets no such header.
    ws_.set_option(
        websocket::stream_base::decorator([received = resumeAfter_ ? std::optional(channel_->nextFromClient - 1)
                                                                   : std::nullopt](websocket::response_type& response) {
          response.set(http::field::server, "lexiquor-server");
          if (received) response.set(kReceivedHeader, std::to_string(*received));
        }));
    // Must be set before reading starts; a longer message then fails the read with
    // message_too_big.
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

  // Joins the link to its channel and the channel to a peer. The order matters: the link is
  // attached before the room service is told, so that packets sent from inside Accept already
  // reach it.
  void OnAccept(beast::error_code error) {
    if (error) return Finish("WebSocket handshake failed: " + error.message());
    // The drain began during the handshake. The link is marked and counted as open so that Finish,
    // which takes one off the gauge, stays balanced; peer_ is still 0, so no goodbye is sent for
    // it.
    if (server_.draining) {
      accepted_ = true;
      ++server_.metrics.connections;
      Close(websocket::close_code::going_away, "server shutting down");
      return;
    }
    // The channel holds this callback and the connection holds the channel, so a strong pointer
    // would keep both alive for ever.
    std::weak_ptr<RoomConnection> weak = Self();
    channel_->Attach([weak](const PeerChannel::Bytes& bytes, bool last) {
      if (auto self = weak.lock()) self->Queue(bytes, last);
    });
    if (resumeAfter_) {
      // The peer never left the room service, so it is not accepted a second time.
      peer_ = channel_->peer;
    } else {
      // The room service sends to the channel, not to this link, so its callback stays good when
      // the link is cut and another takes over.
      peer_ = server_.rooms.Accept([channel = channel_](const rooms::ServerPacket& packet) { channel->Send(packet); },
                                   userId_);
      channel_->peer = peer_;
    }
    accepted_ = true;
    ++server_.metrics.connections;
    server_.Log("connection " + std::to_string(id_) + " open from " + remote_ + " (room peer " + std::to_string(peer_) +
                (resumeAfter_ ? ", resumed" : "") + ")");
    // Covers what was sent while no link was attached, the time of this handshake included. No
    // other handler can run in between, so newer packets queue up behind these.
    if (resumeAfter_)
      for (const auto& bytes : channel_->After(*resumeAfter_)) Queue(bytes, false);
    Read();
  }

  // One read is pending at a time; the next starts when OnRead is done with the packet.
  void Read() {
    ws_.async_read(buffer_, [self = Self()](beast::error_code error, std::size_t) { self->OnRead(error); });
  }

  // Checks a message step by step and passes it to the room service. Of the read errors only a
  // plain loss of the connection leaves the peer waiting; a close by the client or an oversized
  // message ends it.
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
      return Finish("connection lost: " + error.message(), true);
    }
    const auto started = std::chrono::steady_clock::now();
    if (!ws_.got_binary()) return Refuse("a text frame; packets travel as binary frames");
    if (!rate_.Allow(RateLimit::Clock::now()))
      return Refuse("over " + std::to_string(server_.config.maxMessagesPerSecond) + " messages a second");

    const auto data = buffer_.data();
    // flat_buffer holds the message in one contiguous piece, which the span needs.
    auto decoded = wire::DecodeClientPacket(
        std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data.data()), data.size()));
    buffer_.consume(buffer_.size());
    if (!decoded.packet) return Refuse("malformed packet: " + decoded.error);
    // A reference into the channel, so the numbering carries on over a resumed link.
    std::uint64_t& expected = channel_->nextFromClient;
    // Neither gaps nor repeats pass: with 8 expected, both 7 and 9 close the link.
    if (decoded.packet->sequence != expected)
      return Refuse("packet " + std::to_string(decoded.packet->sequence) + " out of order, expected " +
                    std::to_string(expected));
    ++expected;
    ++server_.metrics.messagesIn;
    // Read now, because the packet is moved away in the next step.
    const bool bye = std::holds_alternative<rooms::up::Bye>(decoded.packet->message);
    // May come back into Queue through the channel before it returns, and so may already have
    // started a close.
    server_.rooms.Receive(peer_, std::move(*decoded.packet));
    server_.CountRooms();
    server_.metrics.roomLatency.Observe(std::chrono::steady_clock::now() - started);
    // The peer can be gone because it said goodbye or because it was dropped. If Queue has begun
    // closing already, the Close here returns at once and the first reason stands.
    if (!server_.rooms.HasPeer(peer_)) {
      peerGone_ = true;
      if (bye) return Close(websocket::close_code::normal, "goodbye");
      return Refuse("refused by the room service");
    }
    if (!closing_) Read();
  }

  // Called by the room service, inside its own calls: only queues and closes, never calls it back.
  void Queue(const PeerChannel::Bytes& bytes, bool disconnected) {
    // A closing link takes nothing more; the channel has kept the packet in any case.
    if (closing_ || finished_) return;
    // Tested before the packet is added, so the waiting bytes do not pass kMaxQueuedBytes.
    if (queuedBytes_ + bytes->size() > kMaxQueuedBytes)
      return Close(websocket::close_code::policy_error,
                   "reads too slowly: over " + std::to_string(kMaxQueuedBytes) + " bytes waiting");
    queuedBytes_ += bytes->size();
    queue_.push_back(bytes);
    // A WebSocket stream allows one write at a time; while one is under way, OnWrite picks up the
    // rest.
    if (!writing_) WriteNext();
    // The room service has dropped the peer with this packet, so the queue is flushed to let the
    // client read it before the close frame.
    if (disconnected) {
      peerGone_ = true;
      Close(websocket::close_code::normal, "dropped by the room service", true);
    }
  }

  // The packet stays at the front until OnWrite, as the write only refers to its bytes.
  void WriteNext() {
    writing_ = true;
    ws_.async_write(net::buffer(*queue_.front()),
                    [self = Self()](beast::error_code error, std::size_t) { self->OnWrite(error); });
  }

  void OnWrite(beast::error_code error) {
    writing_ = false;
    queuedBytes_ -= queue_.front()->size();
    queue_.pop_front();
    // During a close the reason already chosen is kept and the peer is not left to resume;
    // otherwise a failed write counts as a lost link.
    if (error) return Finish(closing_ ? why_ : "connection lost while sending: " + error.message(), !closing_);
    ++server_.metrics.messagesOut;
    if (closing_ && !flush_) queue_.clear();
    if (!queue_.empty()) return WriteNext();
    // Reached with an empty queue: the close that was waiting for this write can go out.
    if (closing_) StartClose();
  }

  void Refuse(const std::string& why) {
    ++server_.metrics.refusedMessages;
    Close(websocket::close_code::policy_error, why);
  }

  // Sends a close frame with `why` once the write under way (and, with `flush`, the queue) is out.
  void Close(websocket::close_code code, const std::string& why, bool flush = false) {
    // The first close decides code, reason and flushing; later calls change nothing.
    if (closing_ || finished_) return;
    closing_ = true;
    flush_ = flush;
    why_ = why;
    // Cut to what a close frame can carry; why_ keeps the full text for the log.
    reason_ = websocket::close_reason(code, beast::string_view(why.data(), std::min(why.size(), kCloseReasonBytes)));
    if (!flush_) {
      // Drops waiting packets from the back but spares the front one while it is being written: of
      // five queued, one stays during a write and none otherwise.
      while (queue_.size() > (writing_ ? 1u : 0u)) {
        queuedBytes_ -= queue_.back()->size();
        queue_.pop_back();
      }
    }
    // With a write under way, OnWrite starts the close instead.
    if (!writing_) StartClose();
  }

  void StartClose() {
    // Finishes whether or not the close handshake succeeded; the error would change nothing.
    ws_.async_close(reason_, [self = Self()](beast::error_code) { self->Finish(self->why_); });
  }

  // A link `lost` (cut without a close) leaves its peer to resume; any other end is a goodbye.
  void Finish(const std::string& why, bool lost = false) {
    // A read and a write may both be pending and fail in turn, so only the first call counts.
    if (finished_) return;
    finished_ = true;
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    // A link whose handshake failed was neither counted nor attached, so there is nothing to undo.
    if (accepted_) {
      --server_.metrics.connections;
      channel_->Detach();
      // The peer waits only if the cut was no one's decision, the room service still has it and
      // the server is staying up. Its channel remains in `channels` for ChannelFor to find, until
      // it resumes or the room service drops it.
      if (lost && !peerGone_ && !server_.draining && server_.rooms.HasPeer(peer_)) {
        server_.Log("connection " + std::to_string(id_) + " cut: " + why + "; room peer " + std::to_string(peer_) +
                    " waits to resume");
        return server_.Closed(id_);
      }
      server_.EndChannel(channel_);
      // No goodbye is owed for a peer that never existed (0) or that the room service has already
      // let go.
      if (peer_ != 0 && !peerGone_) {
        // The room service hears of the end in a call of its own, never inside one of its sends.
        net::post(server_.io, [&server = server_, peer = peer_, sequence = channel_->nextFromClient] {
          // Carries the number expected next from this client, as a Bye from the client itself
          // would. Peer and number were copied because the connection may be gone by now.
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
  std::string userId_;
  std::shared_ptr<PeerChannel> channel_;
  std::optional<std::uint64_t> resumeAfter_;
  websocket::stream<Stream> ws_;
  std::string remote_;
  RateLimit rate_;
  beast::flat_buffer buffer_;
  // Zero until OnAccept gets a peer from the room service or from the resumed channel.
  rooms::RoomServer::PeerId peer_ = 0;
  std::deque<std::shared_ptr<const wire::Bytes>> queue_;
  std::size_t queuedBytes_ = 0;
  bool writing_ = false;
  // Set together with the rise of the connections gauge, and tells Finish to take it back.
  bool accepted_ = false;
  // The room service no longer has the peer, so Finish neither leaves it waiting nor sends a Bye.
  bool peerGone_ = false;
  bool closing_ = false;
  bool flush_ = false;
  bool finished_ = false;
  std::string why_;
  websocket::close_reason reason_;
};

// Reads requests: an upgrade at /rooms becomes a RoomConnection; GET /health and /metrics and
// the back-ends' POSTs are answered, on one connection while the client keeps it alive. Over TLS
// the handshake comes first.
template <class Stream>
class HttpConnection final : public Connection {
 public:
  HttpConnection(ServerState& server, std::uint64_t id, Stream stream)
      : server_(server), id_(id), stream_(std::move(stream)), rate_(server.config.maxMessagesPerSecond) {}

  void Start() {
    // `if constexpr` is needed because a plain stream has no async_handshake, and the branch would
    // not compile for it.
    if constexpr (std::is_same_v<Stream, TlsStream>) {
      beast::get_lowest_layer(stream_).expires_after(kHttpTimeout);
      stream_.async_handshake(ssl::stream_base::server, [self = Self()](beast::error_code error) {
        if (error) return self->server_.Closed(self->id_);
        self->ReadRequest();
      });
    } else {
      ReadRequest();
    }
  }

  // Closes at once, even in the middle of an answer. The pending operation then fails, and its
  // handler reports the end to Closed.
  void Shutdown() override {
    beast::error_code ignored;
    beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(stream_).close();
  }

 private:
  void ReadRequest() {
    // A parser reads a single message, so each request gets a new one. buffer_ is kept, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(kHttpHeaderBytes);
    parser_->body_limit(server_.config.maxRequestBytes);
    beast::get_lowest_layer(stream_).expires_after(kHttpTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = Self()](beast::error_code error, std::size_t) { self->OnRead(error); });
  }

  std::shared_ptr<HttpConnection> Self() { return std::static_pointer_cast<HttpConnection>(shared_from_this()); }

  void OnRead(beast::error_code error) {
    // The clock starts once the request is in, so a slow upload does not count as latency.
    started_ = std::chrono::steady_clock::now();
    if (error == http::error::body_limit) {
      ++server_.metrics.refusedMessages;
      // Not kept alive: the rest of the body is still unread and would be taken for the next
      // request.
      return Respond(http::status::payload_too_large,
                     "over " + std::to_string(server_.config.maxRequestBytes) + " bytes\n", false);
    }
    // Includes the client simply closing a kept-alive connection; there is no one left to answer.
    if (error) return server_.Closed(id_);
    auto request = parser_->release();
    // An upgrade goes through session, resume number and channel in that order, each with its own
    // refusal: 401, 400 and 409.
    if (websocket::is_upgrade(request)) {
      if (request.target() == "/rooms") {
        // Who the peer is comes from its session alone.
        const auto authorization = request[http::field::authorization];
        const std::string_view header(authorization.data(), authorization.size());
        auto owner = server_.api.OwnerOf(header, std::chrono::steady_clock::now());
        if (!owner) {
          ++server_.metrics.refusedMessages;
          return Respond(http::status::unauthorized, Api::SessionRefusal(header).body.dump(), false,
                         "application/json");
        }
        std::optional<std::uint64_t> resumeAfter;
        if (const auto resume = request.find(wire::kResumeHeader); resume != request.end()) {
          std::uint64_t received = 0;
          const auto text = resume->value();
          // The whole value must be a number: "17" is taken, while "17x" and an empty value are
          // refused.
          const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), received);
          if (failed != std::errc{} || end != text.data() + text.size())
            return Respond(http::status::bad_request, "a resume names the last packet received\n", false);
          resumeAfter = received;
        }
        // Without a resume number this also says goodbye to a peer still waiting on the session,
        // so it comes after the checks that can refuse the request.
        auto channel = server_.ChannelFor(SessionKeyOf(header), resumeAfter);
        if (!channel) return Respond(http::status::conflict, "nothing to resume on this session\n", false);
        // The stream moves out, so this object must not touch it again.
        auto room = std::make_shared<RoomConnection<Stream>>(server_, id_, std::move(stream_), RoomUserIdOf(*owner),
                                                             std::move(channel), resumeAfter);
        // Takes over the same id, so the connection still counts once and a drain now reaches the
        // room link.
        server_.open[id_] = room;
        room->Start(std::move(request));
        return;
      }
      return Respond(http::status::not_found, "no WebSocket here; the rooms are at /rooms\n", false);
    }
    const bool keepAlive = request.keep_alive() && !server_.draining;
    const std::string_view target(request.target().data(), request.target().size());
    // POST routes are tried first, and the path is checked before the method. A GET on a back-end
    // route is therefore 404, while a POST to /health is 405.
    if (request.method() == http::verb::post && server_.api.Serves(target)) return Answer(request, target, keepAlive);
    if (target != "/health" && target != "/metrics") return Respond(http::status::not_found, "not found\n", keepAlive);
    if (request.method() != http::verb::get) return Respond(http::status::method_not_allowed, "GET only\n", keepAlive);
    if (target == "/health") return Respond(http::status::ok, "ok\n", keepAlive);
    Respond(http::status::ok, server_.metrics.Render(), keepAlive, "text/plain; version=0.0.4");
  }

  void Answer(const http::request<http::string_body>& request, std::string_view target, bool keepAlive) {
    // The allowance belongs to the connection and spans its kept-alive requests; going over it
    // also ends the connection.
    if (!rate_.Allow(RateLimit::Clock::now())) {
      ++server_.metrics.refusedMessages;
      return Respond(http::status::too_many_requests,
                     "over " + std::to_string(server_.config.maxMessagesPerSecond) + " requests a second\n", false);
    }
    const auto authorization = request[http::field::authorization];
    const ApiAnswer answer = server_.api.Handle(target, std::string_view(authorization.data(), authorization.size()),
                                                request.body(), started_);
    // Refusals by the API count here in addition to any counter its handler raised.
    if (answer.status >= 400) ++server_.metrics.refusedMessages;
    Respond(static_cast<http::status>(answer.status), answer.body.dump(), keepAlive, "application/json");
  }

  void Respond(http::status status, std::string body, bool keepAlive, const char* type = "text/plain") {
    // Shared with the write's handler, because async_write refers to the response until it
    // completes. The 11 is HTTP/1.1.
    auto response = std::make_shared<http::response<http::string_body>>(status, 11);
    response->set(http::field::server, "lexiquor-server");
    response->set(http::field::content_type, type);
    response->keep_alive(keepAlive);
    response->body() = std::move(body);
    response->prepare_payload();
    server_.metrics.httpLatency.Observe(std::chrono::steady_clock::now() - started_);
    http::async_write(stream_, *response, [self = Self(), response, keepAlive](beast::error_code error, std::size_t) {
      // The drain may have begun while the answer was going out, so it is tested again here.
      if (!error && keepAlive && !self->server_.draining) return self->ReadRequest();
      beast::error_code ignored;
      // Sends the end of the stream after the answer, so that the client sees a regular finish.
      beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_send, ignored);
      self->server_.Closed(self->id_);
    });
  }

  ServerState& server_;
  std::uint64_t id_;
  Stream stream_;
  beast::flat_buffer buffer_;
  RateLimit rate_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::chrono::steady_clock::time_point started_;  // of the request being answered
};

}  // namespace

// Keeps one accept pending: each completion starts the next, until the drain begins.
void ServerState::Accept() {
  acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
    if (error == net::error::operation_aborted || draining) return;
    if (error) {
      Log("accept failed: " + error.message());
      // Out of descriptors and the like: try again shortly rather than spin.
      auto retry = std::make_shared<net::steady_timer>(io, 100ms);
      // The handler holds the timer, whose destruction would otherwise cancel the wait.
      retry->async_wait([this, retry](beast::error_code) {
        if (!draining) Accept();
      });
      return;
    }
    // HTTP connections and room links count alike, since both have an entry in `open`.
    if (open.size() >= config.maxConnections) {
      Log("refused a connection from " + Endpoint(socket) + ": " + std::to_string(open.size()) +
          " open, the most allowed");
      beast::error_code ignored;
      socket.close(ignored);
    } else {
      // Ids are not reused, so a late Closed cannot remove another connection's entry.
      const std::uint64_t id = nextConnection++;
      // Small packets go out at once, not held back for an acknowledgement.
      beast::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      if (tls) {
        Open(id,
             std::make_shared<HttpConnection<TlsStream>>(*this, id, TlsStream(PlainStream(std::move(socket)), *tls)));
      } else {
        Open(id, std::make_shared<HttpConnection<PlainStream>>(*this, id, PlainStream(std::move(socket))));
      }
    }
    Accept();
  });
}

void ServerState::ScheduleTick() {
  // Armed again only after the tick's work, so ticks do not overlap and the real period is the
  // interval plus that work.
  tick.expires_after(std::chrono::milliseconds(config.tickMilliseconds));
  tick.async_wait([this](beast::error_code error) {
    if (error || draining) return;
    rooms.Tick();
    CountRooms();
    ScheduleTick();
  });
}

void ServerState::StartDrain(const std::string& why) {
  // A signal and Drain may both ask; the second finds the drain running.
  if (draining) return;
  draining = true;
  Log("draining (" + why + "): " + std::to_string(open.size()) + " connections to close, " +
      std::to_string(config.drainSeconds) + " s at most");
  beast::error_code ignored;
  // Closing the acceptor completes the pending accept with operation_aborted, which does not start
  // another.
  acceptor.close(ignored);
  tick.cancel();
  signals.cancel();
  // Shutting one down may end it at once, and with it its entry.
  std::vector<std::shared_ptr<Connection>> live;
  // Strong pointers are collected first because Closed erases from `open`, which would break a
  // loop running over it.
  for (auto& [id, weak] : open)
    if (auto connection = weak.lock()) live.push_back(std::move(connection));
  for (auto& connection : live) connection->Shutdown();
  // With nothing open no Closed call is coming, so the loop is stopped here.
  if (open.empty()) {
    Log("drained");
    io.stop();
    return;
  }
  drainTimer.expires_after(std::chrono::seconds(config.drainSeconds));
  drainTimer.async_wait([this](beast::error_code error) {
    // Closed cancels this timer when the last connection ends in time.
    if (error) return;
    Log("drain time up with " + std::to_string(open.size()) + " connections still open; stopping");
    io.stop();
  });
}

// Resuming only looks up and never creates; a new link always gets a channel of its own.
std::shared_ptr<PeerChannel> ServerState::ChannelFor(const std::string& key, std::optional<std::uint64_t> resumeAfter) {
  const auto found = channels.find(key);
  if (resumeAfter) {
    // Refused when the session has no channel, when its link is still attached, or when a packet
    // the client lacks is no longer kept.
    if (found == channels.end() || found->second->Attached() || !found->second->CanResumeAfter(*resumeAfter))
      return nullptr;
    return found->second;
  }
  if (found != channels.end() && !found->second->Attached()) {
    // Copied, because Receive may drop the peer and run `ended`; EndChannel then erases the entry
    // and `found` is no longer valid.
    const auto waiting = found->second;
    rooms.Receive(waiting->peer, rooms::ClientPacket{waiting->nextFromClient, rooms::up::Bye{}});
    CountRooms();
  }
  auto channel = std::make_shared<PeerChannel>();
  // The channel owns this callback, so it holds itself only weakly; a strong pointer would never
  // let it go.
  channel->ended = [this, weak = std::weak_ptr<PeerChannel>(channel)] {
    if (auto ended = weak.lock()) EndChannel(ended);
  };
  // Replaces any entry of the session. An older channel that is still attached lives on with its
  // connection.
  channels[key] = channel;
  return channel;
}

// Searches by pointer and not by session, so the end of an older channel leaves a newer one on the
// same session in place.
void ServerState::EndChannel(const std::shared_ptr<PeerChannel>& channel) {
  for (auto it = channels.begin(); it != channels.end(); ++it) {
    if (it->second == channel) {
      channels.erase(it);
      return;
    }
  }
}

void ServerState::Closed(std::uint64_t id) {
  open.erase(id);
  // During a drain the last connection to go stops the loop ahead of the deadline.
  if (draining && open.empty()) {
    drainTimer.cancel();
    Log("drained");
    io.stop();
  }
}

Server::Server(Config config, LogSink log) : impl_(std::make_unique<ServerState>(std::move(config), std::move(log))) {}

// Defined here because unique_ptr can only delete ServerState where the type is complete.
Server::~Server() = default;

// Loads the certificate before opening the socket, so bad TLS files stop the start before a port
// is taken. False, with the step that failed in the log, on any error.
bool Server::Listen() {
  ServerState& s = *impl_;
  beast::error_code error;
  const auto address = net::ip::make_address(s.config.bind, error);
  if (error) {
    s.Log("cannot listen: " + s.config.bind + " is not an IP address");
    return false;
  }
  const tcp::endpoint endpoint(address, s.config.port);
  // Reads `error` by reference, and so reports the call that has just failed.
  auto fail = [&](const std::string& step) {
    s.Log(std::string("cannot listen on ") + s.config.bind + ":" + std::to_string(s.config.port) + " (" + step +
          "): " + error.message());
    return false;
  };
  if (!s.config.tlsCertificate.empty()) {
    s.tls.emplace(ssl::context::tls_server);
    // Leaves TLS 1.2 and newer.
    s.tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                       ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    if (s.tls->use_certificate_chain_file(s.config.tlsCertificate, error))
      return fail("the certificate " + s.config.tlsCertificate);
    if (s.tls->use_private_key_file(s.config.tlsKey, ssl::context::pem, error))
      return fail("the private key " + s.config.tlsKey);
  }
  if (s.acceptor.open(endpoint.protocol(), error)) return fail("open");
  // Lets a restarted server bind its port while old connections still linger in TIME_WAIT.
  if (s.acceptor.set_option(net::socket_base::reuse_address(true), error)) return fail("reuse address");
  if (s.acceptor.bind(endpoint, error)) return fail("bind");
  if (s.acceptor.listen(net::socket_base::max_listen_connections, error)) return fail("listen");
  // Asked of the socket, as the system picks the number when the configured port is 0.
  s.port = s.acceptor.local_endpoint().port();
  s.Log("listening on " + s.config.bind + ":" + std::to_string(s.port) +
        ": WebSocket /rooms, GET /health, GET /metrics; " +
        (s.tls ? "TLS (wss://, https://)" : "plain TCP without TLS") +
        (address.is_loopback() ? ", loopback only" : ", NOT loopback: --insecure was given"));
  return true;
}

// Zero until Listen has succeeded.
std::uint16_t Server::Port() const { return impl_->port; }

void Server::DrainOnSignals() {
  ServerState& s = *impl_;
  s.signals.add(SIGTERM);
  s.signals.add(SIGINT);
  // A single wait is enough: the first signal starts the drain, which cancels the set.
  s.signals.async_wait([&s](beast::error_code error, int signal) {
    if (error) return;
    s.StartDrain(signal == SIGTERM ? "SIGTERM" : "SIGINT");
  });
}

// Blocks until the drain stops the loop. Accept and the tick are started first, as io.run returns
// when it has no work.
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
  // Posted, so StartDrain runs on the loop's thread even when another thread asks.
  net::post(impl_->io, [&s = *impl_] { s.StartDrain("asked"); });
}

const Metrics& Server::Stats() const { return impl_->metrics; }

Metrics& Server::Counters() { return impl_->metrics; }

Api& Server::Routes() { return impl_->api; }

}  // namespace server
