#pragma once

#include "base/time/date_time.h"

// Whole Unix seconds in universal time.
class DateTimeExtension {
 public:
  DateTimeExtension() = delete;

  // 1970-01-01 00:00:00.000 of kind Unspecified.
  static constexpr base::DateTime UnixEpoch{base::DateTime::kUnixEpochTicks, base::DateTimeKind::Unspecified};

  // Seconds from the epoch to `targetTime` taken as universal time (a Local or Unspecified value is
  // converted from the local zone first), truncated toward zero.
  static long long ToUnixTime(base::DateTime targetTime);
  // UnixEpoch plus `unixTime` seconds, of kind Unspecified and not converted to local time.
  // Saturates at the ends of the date range.
  static base::DateTime ToDateTime(long long unixTime);
};
