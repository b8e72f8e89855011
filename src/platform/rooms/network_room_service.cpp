#include "platform/rooms/network_room_service.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "base/log/log.h"
#include "engine/engine.h"
#include "platform/net/server_address.h"
#include "platform/rooms/client_list.h"
#include "service_logic/rooms/wire_format.h"

namespace platform::rooms {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using namespace std::chrono_literals;
using platform::net::ParsedAddress;
using platform::net::ServerAddress;

// Connecting, the WebSocket handshake and the closing handshake, each at most.
constexpr auto kConnectTimeout = 5s;
constexpr auto kHandshakeTimeout = 5s;

// One WebSocket to the server. The worker thread runs everything below Send and Release; the
// main loop only posts to it and takes what it left under the lock.
class NetworkLink final : public RoomLink {
 public:
  struct Arrivals {
    std::vector<ServerPacket> packets;
    std::optional<std::string> lost;  // after the packets: the link broke, and why
  };

  NetworkLink(RoomClient* owner, const ParsedAddress& address) : client(owner), address_(address) {}

  ~NetworkLink() override {
    io_.stop();
    if (thread_.joinable()) thread_.join();
  }

  void Start() {
    if (!address_.address) {
      const std::lock_guard lock(mutex_);
      lost_ = "no server address: " + address_.error;
      finished_ = true;
      return;
    }
    net::post(io_, [this] { Resolve(); });
    thread_ = std::thread([this] {
      io_.run();
      const std::lock_guard lock(mutex_);
      finished_ = true;
    });
  }

  void Send(ClientPacket packet) override {
    if (!thread_.joinable()) return;
    auto bytes = std::make_shared<const wire::Bytes>(wire::Encode(packet));
    net::post(io_, [this, bytes = std::move(bytes)]() mutable { Queue(std::move(bytes)); });
  }

  void Release() override {
    client = nullptr;
    {
      const std::lock_guard lock(mutex_);
      arrived_.clear();
    }
    if (thread_.joinable()) net::post(io_, [this] { CloseWhenSent(); });
  }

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

  void Resolve() {
    resolver_.async_resolve(Address().host, std::to_string(Address().port),
                            [this](beast::error_code error, const tcp::resolver::results_type& results) {
                              if (error) return Fail("cannot resolve " + Address().host + ": " + error.message());
                              Connect(results);
                            });
  }

  void Connect(const tcp::resolver::results_type& results) {
    auto& stream = beast::get_lowest_layer(ws_);
    stream.expires_after(kConnectTimeout);
    stream.async_connect(results, [this](beast::error_code error, const tcp::endpoint&) {
      if (error) return Fail("cannot connect to " + Describe(Address()) + ": " + error.message());
      Handshake();
    });
  }

  void Handshake() {
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = kHandshakeTimeout;
    timeouts.idle_timeout = websocket::stream_base::none();  // the client's own pings find a silent link
    timeouts.keep_alive_pings = false;
    ws_.set_option(timeouts);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "lexiquor"); }));
    ws_.read_message_max(wire::kMaxPacketBytes);
    ws_.binary(true);
    const std::string host = Address().host + ":" + std::to_string(Address().port);
    ws_.async_handshake(host, Address().path, [this](beast::error_code error) {
      if (error) return Fail("WebSocket handshake with " + Describe(Address()) + " failed: " + error.message());
      open_ = true;
      if (releasing_ && outbox_.empty()) return StartClose();
      Read();
      if (!outbox_.empty()) WriteNext();
    });
  }

  void Read() {
    ws_.async_read(buffer_, [this](beast::error_code error, std::size_t) {
      if (error) {
        if (error == websocket::error::closed) {
          const auto& reason = ws_.reason();
          return Fail("closed by the server (code " + std::to_string(reason.code) +
                      (reason.reason.empty() ? "" : ", \"" + std::string(reason.reason.c_str()) + "\"") + ")");
        }
        return Fail("connection lost: " + error.message());
      }
      if (!ws_.got_binary()) return Fail("the server sent a text frame");
      const auto data = buffer_.data();
      auto decoded = wire::DecodeServerPacket(
          std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data.data()), data.size()));
      buffer_.consume(buffer_.size());
      if (!decoded.packet) return Fail("the server sent a packet this client cannot read: " + decoded.error);
      {
        const std::lock_guard lock(mutex_);
        if (!releasedSeen_) arrived_.push_back(std::move(*decoded.packet));
      }
      Read();
    });
  }

  void Queue(std::shared_ptr<const wire::Bytes> bytes) {
    if (done_ || releasing_) return;
    outbox_.push_back(std::move(bytes));
    if (open_ && !writing_) WriteNext();
  }

  void WriteNext() {
    writing_ = true;
    ws_.async_write(net::buffer(*outbox_.front()), [this](beast::error_code error, std::size_t) {
      writing_ = false;
      outbox_.pop_front();
      if (error) return Fail("connection lost while sending: " + error.message());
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
    if (!writing_ && outbox_.empty()) StartClose();
  }

  void StartClose() {
    if (closing_ || done_) return;
    closing_ = true;
    ws_.async_close(websocket::close_reason(websocket::close_code::normal, "goodbye"),
                    [this](beast::error_code) { Shut(); });
  }

  void Fail(const std::string& why) {
    if (done_) return;
    {
      const std::lock_guard lock(mutex_);
      if (!releasedSeen_) lost_ = why;
    }
    Shut();
  }

  void Shut() {
    done_ = true;
    resolver_.cancel();
    beast::get_lowest_layer(ws_).close();
  }

  ParsedAddress address_;
  net::io_context io_{1};
  tcp::resolver resolver_{io_};
  websocket::stream<beast::tcp_stream> ws_{io_};
  beast::flat_buffer buffer_;
  std::deque<std::shared_ptr<const wire::Bytes>> outbox_;
  bool open_ = false;
  bool writing_ = false;
  bool releasing_ = false;
  bool closing_ = false;
  bool done_ = false;
  std::thread thread_;

  mutable std::mutex mutex_;
  std::vector<ServerPacket> arrived_;
  std::optional<std::string> lost_;
  bool releasedSeen_ = false;
  bool finished_ = false;
};

// The room links speak plain WebSocket only, for now.
ParsedAddress RoomAddress(std::string_view text) {
  auto parsed = platform::net::ParseServerAddress(text);
  if (parsed.address && parsed.address->tls)
    return {std::nullopt, "wss:// needs TLS, which the room links do not have yet; use ws://"};
  return parsed;
}

}  // namespace

struct NetworkRoomService::Core final : RoomHost {
  explicit Core(ParsedAddress parsed) : address(std::move(parsed)) {}
  ~Core() override {
    if (systemGeneration == engine::Engine::Generation()) engine::Engine::RemoveSystem(systemId);
  }

  void EnsurePumping() override {
    if (systemGeneration == engine::Engine::Generation()) return;
    systemGeneration = engine::Engine::Generation();
    systemId = engine::Engine::AddSystem(engine::Phase::Input, [weak = self] {
      if (auto core = weak.lock()) core->Pump();
    });
  }

  std::shared_ptr<RoomLink> OpenLink(RoomClient* client, const LinkConditions&) override {
    EnsurePumping();
    auto link = std::make_shared<NetworkLink>(client, address);
    link->Start();
    links.push_back(link);
    return link;
  }

  void AddClient(RoomClient* client) override { clients.Add(client); }
  void RemoveClient(RoomClient* client) override { clients.Remove(client); }

  void Pump() {
    auto open = links;
    for (auto& link : open) {
      if (!link->client) continue;
      auto arrivals = link->Take();
      for (auto& packet : arrivals.packets) {
        if (!link->client) break;
        Deliver(*link->client, std::move(packet));
      }
      if (arrivals.lost && link->client) LinkLost(*link->client, *arrivals.lost);
    }
    clients.ForEach([](RoomClient& client) { Tick(client); });
    std::erase_if(links, [](const auto& link) { return !link->client && link->Finished(); });
  }

  ParsedAddress address;
  std::vector<std::shared_ptr<NetworkLink>> links;
  ClientList<RoomClient> clients;
  std::weak_ptr<Core> self;
  int systemId = -1;
  int systemGeneration = -1;
};

NetworkRoomService::NetworkRoomService(std::string_view address) : core_(std::make_shared<Core>(RoomAddress(address))) {
  core_->self = core_;
  if (!core_->address.address)
    base::log::Error("[Rooms] the room server's address '" + std::string(address) +
                     "' is refused: " + core_->address.error + "; no connection to it can be made");
  core_->EnsurePumping();
}

NetworkRoomService::~NetworkRoomService() = default;

std::size_t NetworkRoomService::OpenLinks() const {
  return static_cast<std::size_t>(
      std::count_if(core_->links.begin(), core_->links.end(), [](const auto& link) { return !link->Finished(); }));
}

std::shared_ptr<RoomHost> NetworkRoomService::Host() const { return core_; }

}  // namespace platform::rooms
