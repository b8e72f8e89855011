/*
 * Renders the server's counters and gauges as one Prometheus text page. Add writes a complete
 * metric from an atomic, while the two latency histograms write their own samples under a shared
 * heading. Values are loaded one after another while the server may be counting, so the page is
 * not a snapshot of a single instant.
 */
#include "server/metrics.h"

namespace server {
namespace {

// Writes the HELP and TYPE lines ahead of the sample. The template lets signed gauges and unsigned
// counters share it, as to_string handles both.
template <class Number>
void Add(std::string& out, const char* name, const char* type, const char* help, const std::atomic<Number>& value) {
  out += std::string("# HELP ") + name + " " + help + "\n";
  out += std::string("# TYPE ") + name + " " + type + "\n";
  out += std::string(name) + " " + std::to_string(value.load()) + "\n";
}

}  // namespace

std::string Metrics::Render() const {
  std::string out;
  Add(out, "lexiquor_connections", "gauge", "Open room connections.", connections);
  Add(out, "lexiquor_rooms", "gauge", "Rooms the room service holds.", rooms);
  Add(out, "lexiquor_messages_in_total", "counter", "Packets received from clients.", messagesIn);
  Add(out, "lexiquor_messages_out_total", "counter", "Packets sent to clients.", messagesOut);
  Add(out, "lexiquor_refused_messages_total", "counter",
      "Messages refused (malformed, oversized, out of order, over the rate); each closed its connection.",
      refusedMessages);
  Add(out, "lexiquor_mobile_requests_total", "counter", "Requests of the mobile back-end's routes.", mobileRequests);
  Add(out, "lexiquor_mobile_refused_writes_total", "counter",
      "Mobile back-end writes and claims refused (not the owner, a wrong password, over a cap, malformed).",
      mobileRefusedWrites);
  Add(out, "lexiquor_backend_requests_total", "counter", "Requests to the game back-end's routes.", backendRequests);
  Add(out, "lexiquor_backend_refused_writes_total", "counter",
      "Game back-end logins, purse changes and settlements that were refused.", refusedBackendWrites);
  // HTTP and room latencies are one metric told apart by the `kind` label, so HELP and TYPE are
  // written once here and Samples adds only sample lines.
  const std::string latency = "lexiquor_request_duration_seconds";
  out +=
      "# HELP " + latency + " Time from a request read to its answer handed to the socket (room packets: applied).\n";
  out += "# TYPE " + latency + " histogram\n";
  out += httpLatency.Samples(latency, "http");
  out += roomLatency.Samples(latency, "room");
  return out;
}

}  // namespace server
