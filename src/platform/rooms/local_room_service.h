#pragma once

#include <cstdint>
#include <memory>

#include "platform/rooms/room_host.h"
#include "service_logic/rooms/room_server.h"

namespace platform::rooms {

// The room service inside this process: one RoomServer that the clients made on it reach over
// in-process links. A packet with no latency to wait for reaches the server as it is sent; each
// frame, on the main loop, the links carry the rest that is due, and the clients take in what
// the server answered and report it. The server's clock is the wall clock unless the options
// give another; its time-outs run on the engine's running time, so a stall of the whole process
// leaves every client connected.
class LocalRoomService {
 public:
  explicit LocalRoomService(ServerOptions options = {});
  ~LocalRoomService();
  LocalRoomService(const LocalRoomService&) = delete;
  LocalRoomService& operator=(const LocalRoomService&) = delete;

  RoomServer& Server();
  // Packets the links have carried either way.
  std::uint64_t PacketsCarried() const;

 private:
  friend class RoomClient;
  struct Link;
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace platform::rooms
