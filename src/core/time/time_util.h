#pragma once

#include "base/time/date_time.h"

// Seconds since 1970-01-01 00:00 on the local wall clock, with the fraction; no zone conversion in
// either direction.
class TimeUtil {
 public:
  TimeUtil() = delete;

  // 1970-01-01 00:00:00.000 of kind Unspecified.
  static constexpr base::DateTime UnixEpoch{base::DateTime::kUnixEpochTicks, base::DateTimeKind::Unspecified};

  // GetUnixTime of the current local date and time: the Unix time plus the local zone's offset.
  static double GetNow();
  // Seconds from UnixEpoch to the clock reading of `d`, whatever its kind.
  static double GetUnixTime(base::DateTime d);
  // UnixEpoch plus `unixTime` seconds (exactly 0 means GetNow()), of kind Unspecified. Saturates at
  // the ends of the date range; NaN gives UnixEpoch.
  static base::DateTime GetDateTime(double unixTime);
};
