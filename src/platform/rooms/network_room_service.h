#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rooms/room_host.h"

namespace platform::rooms {

// The room service on a server (lexiquor-server): each connection of a client made on it is a
// WebSocket to the address, run by a worker thread of its own, that carries the wire format's
// packets as binary frames. What arrives is handed to the client on the main loop, each frame,
// in the order it came. A link whose connection is cut connects again with the same session and
// the server gives it back its peer, each side sending again what the other missed. A link
// that cannot connect, whose connection the server ends, or that cannot be taken up again
// ends the client's connection as a time-out does (the client's own time-out bounds a resume).
class NetworkRoomService {
 public:
  // Who a connection logs in as: the device identity, asked for on the main loop as each
  // connection starts.
  using IdentitySource = std::function<std::string()>;

  // An address that does not parse is logged, and every connection on it fails. Without an
  // identity source each connection logs in as a new identity of its own.
  explicit NetworkRoomService(std::string_view address, IdentitySource identity = {});
  // The links stop at once when the service and the clients made on it are gone; the server
  // sees their connections close.
  ~NetworkRoomService();
  NetworkRoomService(const NetworkRoomService&) = delete;
  NetworkRoomService& operator=(const NetworkRoomService&) = delete;

  // Links still open or closing.
  std::size_t OpenLinks() const;
  // Breaks every link's connection as a failing network would, the server out of reach for
  // `outage` (tests). A link takes up its connection again, with nothing lost, when the server
  // still holds its peer; else the client's connection ends as a time-out does.
  void CutLinks(std::chrono::milliseconds outage);

 private:
  friend class RoomClient;
  struct Core;
  std::shared_ptr<RoomHost> Host() const;
  std::shared_ptr<Core> core_;
};

}  // namespace platform::rooms
