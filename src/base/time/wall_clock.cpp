/*
 * Serves the current time and zone from one shared state, where a flag picks the manual values or
 * the machine's own. Each public function that touches the state takes the lock itself, and the
 * mutex is not recursive, so none of them may call another while holding it.
 */
#include "base/time/wall_clock.h"

#include <ctime>
#include <mutex>

#include "base/reset/global_reset.h"

namespace base {
namespace {

using Ticks = std::chrono::duration<long long, std::ratio<1, DateTime::kTicksPerSecond>>;

struct ClockState {
  DateTime manualUtcNow = WallClock::kDefaultUtcNow;
  TimeZone manualZone = TimeZone::Fixed(0);
  bool useSystem = false;
};

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

// Call with Mutex() held. The static is built on first use, so it also works during static
// initialisation.
ClockState& State() {
  static ClockState state;
  return state;
}

DateTime SystemUtcNow() {
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(DateTime::kUnixEpochTicks, DateTimeKind::Utc).AddTicks(sinceEpoch.count());
}

}  // namespace

DateTime WallClock::UtcNow() {
  std::lock_guard lock(Mutex());
  return State().useSystem ? SystemUtcNow() : State().manualUtcNow;
}

TimeZone WallClock::LocalZone() {
  std::lock_guard lock(Mutex());
  return State().useSystem ? TimeZone::System() : State().manualZone;
}

// LocalZone hands back a copy and releases the lock, so the offset is worked out unlocked.
std::chrono::seconds WallClock::LocalOffsetAtUtc(DateTime utc) { return LocalZone().OffsetAtUtc(utc); }

std::chrono::seconds WallClock::LocalOffsetAtLocal(DateTime local) { return LocalZone().OffsetAtLocal(local); }

void WallClock::SetUtcNow(DateTime utc) {
  std::lock_guard lock(Mutex());
  State().manualUtcNow = DateTime(utc.Ticks(), DateTimeKind::Utc);
}

void WallClock::Advance(double seconds) {
  std::lock_guard lock(Mutex());
  State().manualUtcNow = State().manualUtcNow.AddSeconds(seconds);
}

void WallClock::SetTimeZone(TimeZone zone) {
  std::lock_guard lock(Mutex());
  State().manualZone = zone;
}

// localtime_r is not required to reread the zone settings, so tzset runs before the flag lets
// readers use the system zone.
void WallClock::UseSystemClock(bool use) {
  // Pick up the machine's current zone settings.
  if (use) tzset();
  std::lock_guard lock(Mutex());
  State().useSystem = use;
}

bool WallClock::UsesSystemClock() {
  std::lock_guard lock(Mutex());
  return State().useSystem;
}

void WallClock::Reset() {
  std::lock_guard lock(Mutex());
  State() = ClockState{};
}

}  // namespace base

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { base::WallClock::Reset(); }};
}  // namespace
