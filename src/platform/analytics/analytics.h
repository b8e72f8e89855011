#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

// The analytics sink: custom events with a name and a table of parameters. Each event is
// appended as one JSON line to "analytics.jsonl" in the data folder; a failed write is logged
// as a warning and the event is still kept in memory. Main thread only.
namespace platform::analytics {

using Value = std::variant<bool, int, std::string>;
using Parameters = std::vector<std::pair<std::string, Value>>;

struct Event {
  std::string name;
  Parameters parameters;
};

inline constexpr const char* kFileName = "analytics.jsonl";

void Send(const std::string& name, const Parameters& parameters);

// Every event sent since the last Clear(), oldest first (tests).
const std::vector<Event>& SentEvents();
void Clear();

}  // namespace platform::analytics
