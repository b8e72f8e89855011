/*
 * Turns an event into a JSON line, appends it to a file in the data folder and then adds it to a
 * process-wide list. A failed write does not keep the event out of the list. Clear, which the
 * global reset also runs, empties the list and leaves the file as it is.
 */
#include "platform/analytics/analytics.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/log/log.h"
#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"

namespace platform::analytics {
namespace {

std::vector<Event>& Sent() {
  static std::vector<Event> events;
  return events;
}

nlohmann::json ToJson(const Value& value) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

// One line: {"name":...,"parameters":{key:value,...}}; a repeated key keeps its last value.
std::string ToJsonLine(const Event& event) {
  // Starting from an explicit object makes an event without parameters write {} instead of null.
  // The pairs (a, 1) and (a, 2) give {"a":2}.
  nlohmann::json parameters = nlohmann::json::object();
  for (const auto& [key, value] : event.parameters) parameters[key] = ToJson(value);
  const nlohmann::json line = {{"name", event.name}, {"parameters", parameters}};
  // Invalid UTF-8 in a text is replaced rather than rejected.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Append(const std::string& line) {
  const auto folder = base::paths::DataFolder();
  // The error code keeps a failed folder creation from throwing; the trouble then shows when the
  // file cannot be opened.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const auto file = folder / kFileName;
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (out) out << line << '\n';
  // Tested after the write, so one warning covers both a file that did not open and a write that
  // failed.
  if (!out) base::log::Warning("[Analytics] Cannot write " + file.string());
}

}  // namespace

void Send(const std::string& name, const Parameters& parameters) {
  Event event{name, parameters};
  Append(ToJsonLine(event));
  // The event is moved away last, since the line above still reads it.
  Sent().push_back(std::move(event));
}

const std::vector<Event>& SentEvents() { return Sent(); }

void Clear() { Sent().clear(); }

}  // namespace platform::analytics

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { platform::analytics::Clear(); }};
}  // namespace
