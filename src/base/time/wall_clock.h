#pragma once

#include <chrono>

#include "base/time/date_time.h"
#include "base/time/time_zone.h"

namespace base {

// The process-wide clock and local time zone behind DateTime::Now() and friends.
//
// A fresh process (and Reset()) runs a manual clock standing at kDefaultUtcNow in zone UTC+0, so
// tests are deterministic. The game calls UseSystemClock(true) to read the real clock and the
// machine's zone instead. SetUtcNow, Advance and SetTimeZone change the manual clock only; it keeps
// its state while the system clock is in use.
class WallClock {
 public:
  WallClock() = delete;

  // 2026-01-01 00:00:00 UTC.
  static constexpr DateTime kDefaultUtcNow{639'028'224'000'000'000, DateTimeKind::Utc};

  // The current universal time, of kind Utc.
  static DateTime UtcNow();
  static TimeZone LocalZone();
  static std::chrono::seconds LocalOffsetAtUtc(DateTime utc);
  static std::chrono::seconds LocalOffsetAtLocal(DateTime local);

  // The ticks of `utc` are taken as universal time whatever its kind.
  static void SetUtcNow(DateTime utc);
  // Moves the manual clock on by `seconds` (saturating; NaN is ignored).
  static void Advance(double seconds);
  static void SetTimeZone(TimeZone zone);

  static void UseSystemClock(bool use);
  static bool UsesSystemClock();
  // Back to the manual clock at kDefaultUtcNow in zone UTC+0.
  static void Reset();
};

}  // namespace base
