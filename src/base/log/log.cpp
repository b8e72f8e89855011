#include "base/log/log.h"

#include <cstdio>
#include <mutex>

#include "base/reset/global_reset.h"

namespace base::log {
namespace {

// Never destroyed: threads that end during the process's exit (the save writer) still log.
std::mutex& Mutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<Entry>& Store() {
  static auto* entries = new std::vector<Entry>;
  return *entries;
}
bool g_echo = false;
// The game runs for hours; the oldest half goes once the store is this long.
constexpr size_t kMaxEntries = 20000;

const char* Tag(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "";
}

void Write(Level level, std::string_view text) {
  std::lock_guard lock(Mutex());
  auto& store = Store();
  if (store.size() >= kMaxEntries) store.erase(store.begin(), store.begin() + kMaxEntries / 2);
  store.push_back({level, std::string(text)});
  if (g_echo) std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
}

}  // namespace

void Info(std::string_view text) { Write(Level::Info, text); }
void Warning(std::string_view text) { Write(Level::Warning, text); }
void Error(std::string_view text) { Write(Level::Error, text); }

const std::vector<Entry>& Entries() { return Store(); }

void Clear() {
  std::lock_guard lock(Mutex());
  Store().clear();
}

bool Contains(std::string_view fragment, Level level) {
  std::lock_guard lock(Mutex());
  for (const auto& e : Store())
    if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool Contains(std::string_view fragment) {
  std::lock_guard lock(Mutex());
  for (const auto& e : Store())
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

void SetEchoToStderr(bool echo) { g_echo = echo; }

}  // namespace base::log

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { base::log::Clear(); }};
}  // namespace
