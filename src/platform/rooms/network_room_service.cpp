/*
 * Carries room packets between the main loop and a server, with one WebSocket and one worker
 * thread for each link. Send encodes a packet and posts it to the worker, which writes one at a
 * time; what the worker reads gathers under a mutex until Pump delivers it and ticks the clients.
 * The worker opens a session, resolves, connects, does TLS if asked for, then the WebSocket
 * handshake. A broken link starts again at resolving with the same session, while Fail ends it for
 * good.
 */
#include "platform/rooms/network_room_service.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <charconv>
#include <chrono>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "base/log/log.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "platform/net/server_address.h"
#include "platform/net/service_link.h"
#include "platform/net/tls_client_context.h"
#include "platform/rooms/client_list.h"
#include "service_logic/rooms/link_resume.h"
#include "service_logic/rooms/wire_format.h"

namespace platform::rooms {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
namespace ssl = net::ssl;
using namespace std::chrono_literals;
using platform::net::ParsedAddress;
using platform::net::ServerAddress;

// Connecting, the WebSocket handshake and the closing handshake, each at most.
constexpr auto kConnectTimeout = 5s;
constexpr auto kHandshakeTimeout = 5s;
// Between attempts to take up a link that was cut.
constexpr auto kResumeRetry = 250ms;
// Packets sent and kept for a resume, at most.
constexpr std::size_t kKeptPackets = 1024;
constexpr std::size_t kKeptBytes = 4 * 1024 * 1024;

// A packet encoded once; its sequence stands beside the bytes so that a resume can compare it
// without decoding.
struct Outgoing {
  std::uint64_t sequence = 0;
  std::shared_ptr<const wire::Bytes> bytes;
};

// One WebSocket to the server, over TLS for a wss:// address. The worker thread runs everything
// below Send and Release; the main loop only posts to it and takes what it left under the lock.
class NetworkLink final : public RoomLink {
 public:
  struct Arrivals {
    std::vector<ServerPacket> packets;
    std::optional<std::string> lost;  // after the packets: the link broke, and why
  };

  NetworkLink(RoomClient* owner, const ParsedAddress& address, std::string identity)
      : client(owner), address_(address), identity_(std::move(identity)) {}

  ~NetworkLink() override {
    // The join must come before the members are destroyed, since the worker's handlers use them.
    // Work still queued is dropped.
    io_.stop();
    if (thread_.joinable()) thread_.join();
  }

  void Start() {
    std::string refused;
    if (!address_.address) {
      refused = "no server address: " + address_.error;
    } else if (Address().tls) {
      tls_ = platform::net::MakeTlsClientContext(refused);
      if (tls_) secure_.emplace(io_, *tls_);
    } else {
      plain_.emplace(io_);
    }
    // With no stream there is no worker: the loss waits for the next Take and the link counts as
    // finished. Send, Cut and Release then find no thread to join and post nothing.
    if (!plain_ && !secure_) {
      const std::lock_guard lock(mutex_);
      lost_ = refused;
      finished_ = true;
      return;
    }
    // Posted before the thread starts, because run returns as soon as it has no work. For the same
    // reason the worker ends by itself once Shut has cancelled what was pending.
    net::post(io_, [this] { OpenSession(); });
    thread_ = std::thread([this] {
      io_.run();
      const std::lock_guard lock(mutex_);
      finished_ = true;
    });
  }

  void Send(ClientPacket packet) override {
    if (!thread_.joinable()) return;
    Outgoing outgoing{packet.sequence, std::make_shared<const wire::Bytes>(wire::Encode(packet))};
    // The one worker runs posts in the order they were made, so a Release posted after a goodbye
    // finds the goodbye queued.
    net::post(io_, [this, outgoing = std::move(outgoing)]() mutable { Queue(std::move(outgoing)); });
  }

  // Breaks the connection as a failing network would, and keeps the server out of reach for
  // `outage` (tests).
  void Cut(std::chrono::milliseconds outage) {
    if (!thread_.joinable()) return;
    net::post(io_, [this, outage] {
      reachableAt_ = std::chrono::steady_clock::now() + outage;
      if (open_) Lowest().socket().close();
    });
  }

  void Release() override {
    client = nullptr;
    {
      const std::lock_guard lock(mutex_);
      arrived_.clear();
    }
    if (thread_.joinable()) net::post(io_, [this] { CloseWhenSent(); });
  }

  // Empties what it hands over, so a loss is reported once and the next call returns none.
  Arrivals Take() {
    const std::lock_guard lock(mutex_);
    Arrivals arrivals{std::move(arrived_), lost_};
    arrived_.clear();
    lost_.reset();
    return arrivals;
  }

  bool Finished() const {
    const std::lock_guard lock(mutex_);
    return finished_;
  }

  RoomClient* client;  // main loop only; null once the client has let go of the link

 private:
  const ServerAddress& Address() const { return *address_.address; }

  // The server tells who the link is from by a session opened for the device identity; a
  // short blocking call on the worker before the link connects.
  void OpenSession() {
    // The timeout is 5 s + 5 s = 10 s. Sends and a release posted while this call blocks run after
    // it returns.
    platform::net::ServiceLink service(
        Address(), [this] { return identity_; }, kConnectTimeout + kHandshakeTimeout);
    const auto opened = service.OpenSession();
    if (opened.kind != platform::net::ServiceAnswer::Kind::Ok)
      return Fail("no session from " + Describe(Address()) + ": " + opened.code + " " + opened.message);
    authorization_ = "Bearer " + service.Session();
    Resolve();
  }

  void Resolve() {
    resolver_.async_resolve(Address().host, std::to_string(Address().port),
                            [this](beast::error_code error, const tcp::resolver::results_type& results) {
                              // During a resume a failure leads to another attempt; on the first
                              // connection it ends the link. The steps that follow make the same
                              // choice.
                              if (error && resuming_) return Retry();
                              if (error) return Fail("cannot resolve " + Address().host + ": " + error.message());
                              Connect(results);
                            });
  }

  // The one WebSocket, plain or over TLS.
  template <class F>
  void WithSocket(F&& use) {
    // The two streams differ in type, so `use` is a generic callable, compiled for each.
    if (secure_) {
      use(*secure_);
    } else {
      use(*plain_);
    }
  }
  beast::tcp_stream& Lowest() { return secure_ ? beast::get_lowest_layer(*secure_) : beast::get_lowest_layer(*plain_); }

  void Connect(const tcp::resolver::results_type& results) {
    Lowest().expires_after(kConnectTimeout);
    Lowest().async_connect(results, [this](beast::error_code error, const tcp::endpoint&) {
      if (error && resuming_) return Retry();
      if (error) return Fail("cannot connect to " + Describe(Address()) + ": " + error.message());
      // A buzz goes out at once, not held back for an acknowledgement.
      beast::error_code ignored;
      Lowest().socket().set_option(tcp::no_delay(true), ignored);
      if (secure_) return SecureHandshake();
      Handshake();
    });
  }

  // The server's certificate must chain to a trusted authority and name the host.
  void SecureHandshake() {
    auto& tls = secure_->next_layer();
    // Names the wanted host by SNI, so a server with several can choose its certificate. It goes
    // out in the first handshake message and so must be set before.
    SSL_set_tlsext_host_name(tls.native_handle(), Address().host.c_str());
    tls.set_verify_callback(ssl::host_name_verification(Address().host));
    Lowest().expires_after(kHandshakeTimeout);
    tls.async_handshake(ssl::stream_base::client, [this](beast::error_code error) {
      // An SSL error, such as a certificate that does not verify, is not put down to a passing
      // outage: it ends the link even during a resume.
      if (error && resuming_ && error.category() != net::error::get_ssl_category()) return Retry();
      if (error) return Fail("TLS with " + Describe(Address()) + " failed: " + error.message());
      Handshake();
    });
  }

  void Handshake() {
    // From here the WebSocket's own timeouts rule; a deadline left from the step before would
    // close a healthy connection.
    Lowest().expires_never();
    WithSocket([this](auto& ws) { Handshake(ws); });
  }

  template <class Socket>
  void Handshake(Socket& ws) {
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = kHandshakeTimeout;
    timeouts.idle_timeout = websocket::stream_base::none();  // the client's own pings find a silent link
    timeouts.keep_alive_pings = false;
    ws.set_option(timeouts);
    std::optional<std::string> resume;
    // Tells the server how far this side has read: after packet 41 the header carries 41.
    if (resuming_) resume = std::to_string(received_);
    ws.set_option(
        websocket::stream_base::decorator([authorization = authorization_, resume](websocket::request_type& request) {
          request.set(beast::http::field::user_agent, "lexiquor");
          request.set(beast::http::field::authorization, authorization);
          if (resume) request.set(wire::kResumeHeader, *resume);
        }));
    ws.read_message_max(wire::kMaxPacketBytes);
    ws.binary(true);
    const std::string host = Address().host + ":" + std::to_string(Address().port);
    ws.async_handshake(response_, host, Address().path, [this, attempt = attempt_](beast::error_code error) {
      if (attempt != attempt_) return;
      // Here the server was reached and said no, so there is no further attempt; other errors may
      // pass with time.
      if (error == websocket::error::upgrade_declined && resuming_)
        return Fail("the server could not take up the link again");
      if (error && resuming_) return Retry();
      if (error) return Fail("WebSocket handshake with " + Describe(Address()) + " failed: " + error.message());
      // Comes before Read and WriteNext, because it rebuilds the outbox that the writer takes
      // from.
      if (resuming_ && !TakeUp()) return Fail("the server lost packets of the link");
      resuming_ = false;
      open_ = true;
      resumable_ = true;
      if (releasing_ && outbox_.empty()) return StartClose();
      Read();
      if (!outbox_.empty()) WriteNext();
    });
  }

  // After a resume: what the server did not get goes again, before what was never sent.
  bool TakeUp() {
    std::uint64_t received = 0;
    const auto header = response_[wire::kReceivedHeader];
    const auto [end, failed] = std::from_chars(header.data(), header.data() + header.size(), received);
    // A header that is missing or is not one whole number gives no count to resume from.
    if (failed != std::errc{} || end != header.data() + header.size()) return false;
    while (!sent_.empty() && sent_.front().sequence <= received) Forget();
    // The first packet still held must follow directly on what the server has. With 7 received and
    // 6 to 9 in sent_, 6 and 7 are forgotten and 8 fits. Had sent_ been trimmed to start at 9,
    // packet 8 would be lost and the resume fails.
    const std::uint64_t next =
        sent_.empty() ? (outbox_.empty() ? received + 1 : outbox_.front().sequence) : sent_.front().sequence;
    if (next != received + 1) return false;
    // Taken from the back to keep the order: 9 and then 8 go before 10, which gives 8, 9, 10.
    while (!sent_.empty()) {
      outbox_.push_front(std::move(sent_.back()));
      sent_.pop_back();
    }
    sentBytes_ = 0;
    return true;
  }

  // Needs a packet in sent_, and must take its size before the pop destroys it.
  void Forget() {
    sentBytes_ -= sent_.front().bytes->size();
    sent_.pop_front();
  }

  // The link was cut: connect again with the same session, as soon as the server can be
  // reached, until the client lets go.
  void Lost(const std::string& why) {
    if (!resumable_ || releasing_ || done_) return Fail(why);
    open_ = false;
    writing_ = false;
    resuming_ = true;
    beast::error_code ignored;
    // A read or write still pending now comes back with an error; Retry has raised attempt_ by
    // then, so its handler returns without reporting a second loss.
    Lowest().socket().close(ignored);
    Retry();
  }

  void Retry() {
    ++attempt_;
    // The later time wins: a cut with an outage of 2 s holds the next attempt back for about 2 s,
    // one of 100 ms for the usual 250 ms.
    const auto at = std::max(std::chrono::steady_clock::now() + kResumeRetry, reachableAt_);
    retry_.expires_at(at);
    retry_.async_wait([this](beast::error_code error) {
      if (error || done_) return;
      // The old stream keeps the state of its broken connection, so a new one takes its place, and
      // any half-read message in the buffer goes with it.
      if (secure_) {
        secure_.emplace(io_, *tls_);
      } else {
        plain_.emplace(io_);
      }
      buffer_.clear();
      response_ = {};
      Resolve();
    });
  }

  void Read() {
    WithSocket([this](auto& ws) { Read(ws); });
  }

  template <class Socket>
  void Read(Socket& ws) {
    ws.async_read(buffer_, [this, &ws, attempt = attempt_](beast::error_code error, std::size_t) {
      if (attempt != attempt_) return;
      if (error) {
        // A close frame is the server's own decision and is final; a connection that breaks
        // without one may be resumed.
        if (error == websocket::error::closed) {
          const auto& reason = ws.reason();
          return Fail("closed by the server (code " + std::to_string(reason.code) +
                      (reason.reason.empty() ? "" : ", \"" + std::string(reason.reason.c_str()) + "\"") + ")");
        }
        return Lost("connection lost: " + error.message());
      }
      if (!ws.got_binary()) return Fail("the server sent a text frame");
      const auto data = buffer_.data();
      auto decoded = wire::DecodeServerPacket(
          std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data.data()), data.size()));
      // Emptied after decoding, which reads straight from the buffer, and before the next Read,
      // which would append to it.
      buffer_.consume(buffer_.size());
      if (!decoded.packet) return Fail("the server sent a packet this client cannot read: " + decoded.error);
      received_ = decoded.packet->sequence;
      {
        const std::lock_guard lock(mutex_);
        if (!releasedSeen_) arrived_.push_back(std::move(*decoded.packet));
      }
      Read();
    });
  }

  void Queue(Outgoing outgoing) {
    if (done_ || releasing_) return;
    outbox_.push_back(std::move(outgoing));
    // Beast allows one write at a time on a stream. A packet queued during one waits, and that
    // write's handler goes on to it.
    if (open_ && !writing_) WriteNext();
  }

  void WriteNext() {
    writing_ = true;
    WithSocket([this](auto& ws) { WriteNext(ws); });
  }

  template <class Socket>
  void WriteNext(Socket& ws) {
    // The buffer only points at the bytes, so the packet stays at the front of outbox_ until the
    // write is done.
    ws.async_write(net::buffer(*outbox_.front().bytes),
                   [this, attempt = attempt_](beast::error_code error, std::size_t) {
                     if (attempt != attempt_) return;
                     writing_ = false;
                     if (error) return Lost("connection lost while sending: " + error.message());
                     // A finished write means the system took the bytes, not that the server has
                     // them, so the packet moves to sent_ for a possible resume.
                     sentBytes_ += outbox_.front().bytes->size();
                     sent_.push_back(std::move(outbox_.front()));
                     outbox_.pop_front();
                     while (sent_.size() > kKeptPackets || sentBytes_ > kKeptBytes) Forget();
                     if (!outbox_.empty()) return WriteNext();
                     if (releasing_) StartClose();
                   });
  }

  // The client let go: what it sent (its goodbye last) goes out, then the closing handshake.
  void CloseWhenSent() {
    releasing_ = true;
    {
      const std::lock_guard lock(mutex_);
      releasedSeen_ = true;
    }
    if (done_) return;
    if (!open_) {
      // Still connecting: nothing reached the service yet, so there is nothing to say.
      return Fail("released before it connected");
    }
    // If a write is under way, its handler sends what is left and then starts the close.
    if (!writing_ && outbox_.empty()) StartClose();
  }

  void StartClose() {
    if (closing_ || done_) return;
    closing_ = true;
    WithSocket([this](auto& ws) {
      ws.async_close(websocket::close_reason(websocket::close_code::normal, "goodbye"),
                     [this](beast::error_code) { Shut(); });
    });
  }

  // The first reason counts: operations cancelled by Shut come back with errors of their own, and
  // done_ stops them here.
  void Fail(const std::string& why) {
    if (done_) return;
    {
      const std::lock_guard lock(mutex_);
      if (!releasedSeen_) lost_ = why;
    }
    Shut();
  }

  // Cancels what is pending, which leaves io_ without work, so run returns and the worker marks
  // the link finished.
  void Shut() {
    done_ = true;
    resolver_.cancel();
    retry_.cancel();
    Lowest().close();
  }

  ParsedAddress address_;
  std::string identity_;
  std::string authorization_;
  // Declared before the resolver, streams and timer that run on it, so it is destroyed after them.
  net::io_context io_{1};
  tcp::resolver resolver_{io_};
  std::shared_ptr<ssl::context> tls_;
  std::optional<websocket::stream<beast::tcp_stream>> plain_;
  std::optional<websocket::stream<beast::ssl_stream<beast::tcp_stream>>> secure_;
  beast::flat_buffer buffer_;
  websocket::response_type response_;
  std::deque<Outgoing> outbox_;
  std::deque<Outgoing> sent_;  // written, and kept until the server is known to have them
  std::size_t sentBytes_ = 0;
  std::uint64_t received_ = 0;  // the last server packet read
  net::steady_timer retry_{io_};
  std::chrono::steady_clock::time_point reachableAt_{};
  int attempt_ = 0;         // a cut leaves the handlers of the connection before it idle
  bool resumable_ = false;  // the server has a peer for the link
  bool resuming_ = false;
  bool open_ = false;
  bool writing_ = false;
  bool releasing_ = false;
  bool closing_ = false;
  bool done_ = false;
  std::thread thread_;

  // Held for each access to the members below, through which the worker hands its results to the
  // main loop.
  mutable std::mutex mutex_;
  std::vector<ServerPacket> arrived_;
  std::optional<std::string> lost_;
  bool releasedSeen_ = false;
  bool finished_ = false;
};

}  // namespace

struct NetworkRoomService::Core final : RoomHost {
  explicit Core(ParsedAddress parsed) : address(std::move(parsed)) {}
  ~Core() override {
    // The id has a meaning only in the engine generation that gave it.
    if (systemGeneration == engine::Engine::Generation()) engine::Engine::RemoveSystem(systemId);
  }

  void EnsurePumping() override {
    if (systemGeneration == engine::Engine::Generation()) return;
    systemGeneration = engine::Engine::Generation();
    // A weak pointer, so the registered system does not keep the core alive.
    systemId = engine::Engine::AddSystem(engine::Phase::Input, [weak = self] {
      if (auto core = weak.lock()) core->Pump();
    });
  }

  std::shared_ptr<RoomLink> OpenLink(RoomClient* client, const LinkConditions&) override {
    EnsurePumping();
    // Without an identity source each link gets a new GUID, so two links of one device look like
    // two devices.
    auto link = std::make_shared<NetworkLink>(client, address, identity ? identity() : engine::Guid::NewGuid());
    link->Start();
    links.push_back(link);
    return link;
  }

  void AddClient(RoomClient* client) override { clients.Add(client); }
  void RemoveClient(RoomClient* client) override { clients.Remove(client); }

  void Pump() {
    // A copy, since a client may open a link while it takes in a packet, which would change
    // `links` under the loop.
    auto open = links;
    for (auto& link : open) {
      if (!link->client) continue;
      auto arrivals = link->Take();
      for (auto& packet : arrivals.packets) {
        // Asked before each packet, because the one before may have made the client let go.
        if (!link->client) break;
        Deliver(*link->client, std::move(packet));
      }
      if (arrivals.lost && link->client) LinkLost(*link->client, *arrivals.lost);
    }
    clients.ForEach([](RoomClient& client) { Tick(client); });
    // Waiting for Finished lets the worker send the goodbye and close, and keeps the join in the
    // link's destructor from holding up the main loop.
    std::erase_if(links, [](const auto& link) { return !link->client && link->Finished(); });
  }

  ParsedAddress address;
  IdentitySource identity;
  std::vector<std::shared_ptr<NetworkLink>> links;
  ClientList<RoomClient> clients;
  std::weak_ptr<Core> self;
  int systemId = -1;
  int systemGeneration = -1;
};

NetworkRoomService::NetworkRoomService(std::string_view address, IdentitySource identity)
    : core_(std::make_shared<Core>(platform::net::ParseServerAddress(address))) {
  // Must precede EnsurePumping, whose callback copies this pointer; an empty copy would never lock
  // and nothing would be pumped.
  core_->self = core_;
  core_->identity = std::move(identity);
  if (!core_->address.address)
    base::log::Error("[Rooms] the room server's address '" + std::string(address) +
                     "' is refused: " + core_->address.error + "; no connection to it can be made");
  core_->EnsurePumping();
}

NetworkRoomService::~NetworkRoomService() = default;

// Links already released still count until their worker has ended.
std::size_t NetworkRoomService::OpenLinks() const {
  return static_cast<std::size_t>(
      std::count_if(core_->links.begin(), core_->links.end(), [](const auto& link) { return !link->Finished(); }));
}

void NetworkRoomService::CutLinks(std::chrono::milliseconds outage) {
  for (const auto& link : core_->links) link->Cut(outage);
}

std::shared_ptr<RoomHost> NetworkRoomService::Host() const { return core_; }

}  // namespace platform::rooms
