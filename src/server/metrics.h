#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "server/latency_histogram.h"

namespace server {

// The server's counters, read by /metrics from any thread.
struct Metrics {
  std::atomic<std::int64_t> connections{0};  // open room connections
  std::atomic<std::int64_t> rooms{0};
  std::atomic<std::uint64_t> messagesIn{0};
  std::atomic<std::uint64_t> messagesOut{0};
  std::atomic<std::uint64_t> refusedMessages{0};
  std::atomic<std::uint64_t> mobileRequests{0};
  std::atomic<std::uint64_t> mobileRefusedWrites{0};
  std::atomic<std::uint64_t> backendRequests{0};
  // Back-end requests that would write (log in, change a purse, settle) and were refused.
  std::atomic<std::uint64_t> refusedBackendWrites{0};
  // From a request read to its answer handed to the socket: HTTP requests, and room packets
  // until the room service has applied them.
  LatencyHistogram httpLatency;
  LatencyHistogram roomLatency;

  // In the Prometheus text format.
  std::string Render() const;
};

}  // namespace server
