#pragma once

#include <cstdint>
#include <memory>

#include "server/api.h"
#include "server/config.h"
#include "server/log.h"
#include "server/metrics.h"

namespace server {

struct ServerState;

// The room service on one port: WebSocket /rooms carries the wire format's packets as binary
// frames to one RoomServer; GET /health and GET /metrics answer over plain HTTP. Everything
// runs on the one thread that calls Run, the room service included.
//
// A client that sends a malformed, oversized or out-of-order packet, a text frame, or more
// packets a second than allowed, or that reads too slowly, is closed with the reason; the
// others go on.
class Server {
 public:
  Server(Config config, LogSink log);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the listening socket; false, with the reason logged, when it cannot.
  bool Listen();
  // The port listened on (the one the system chose when the config asks for 0).
  std::uint16_t Port() const;
  // Drains on SIGTERM and SIGINT.
  void DrainOnSignals();
  // Serves until drained. Call once, after Listen.
  void Run();
  // From any thread: stops accepting, closes each connection with a close frame that gives
  // the reason, and ends Run once all have closed or the drain time is up.
  void Drain();

  const Metrics& Stats() const;
  // The counters, for the routes that keep their own.
  Metrics& Counters();
  // The back-ends' HTTP routes; add them before Run.
  Api& Routes();

 private:
  std::unique_ptr<ServerState> impl_;
};

}  // namespace server
