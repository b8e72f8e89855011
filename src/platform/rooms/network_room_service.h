#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rooms/room_host.h"

namespace platform::rooms {

// Where the room server listens: ws://host[:port][/path], the path /rooms when none is given.
struct ServerAddress {
  std::string host;
  std::uint16_t port = 80;
  std::string path = "/rooms";
};

struct ParsedAddress {
  std::optional<ServerAddress> address;
  std::string error;  // why it was refused, when there is no address
};

// wss:// is refused for now: the links have no TLS yet.
ParsedAddress ParseServerAddress(std::string_view text);

// The room service on a server (lexiquor-server): each connection of a client made on it is a
// WebSocket to the address, run by a worker thread of its own, that carries the wire format's
// packets as binary frames. What arrives is handed to the client on the main loop, each frame,
// in the order it came. A link that cannot connect, or whose connection ends without the
// service's word, ends the client's connection as a time-out does.
class NetworkRoomService {
 public:
  // An address that does not parse is logged, and every connection on it fails.
  explicit NetworkRoomService(std::string_view address);
  // The links stop at once when the service and the clients made on it are gone; the server
  // sees their connections close.
  ~NetworkRoomService();
  NetworkRoomService(const NetworkRoomService&) = delete;
  NetworkRoomService& operator=(const NetworkRoomService&) = delete;

  // Links still open or closing.
  std::size_t OpenLinks() const;

 private:
  friend class RoomClient;
  struct Core;
  std::shared_ptr<RoomHost> Host() const;
  std::shared_ptr<Core> core_;
};

}  // namespace platform::rooms
