/*
 * Converts between dates and whole Unix seconds by counting from one epoch; 1.5 seconds before it
 * becomes -1.
 */
#include "core/time/date_time_extension.h"

long long DateTimeExtension::ToUnixTime(base::DateTime targetTime) {
  // Integer division truncates toward zero.
  return targetTime.ToUniversalTime().TicksSince(UnixEpoch) / base::DateTime::kTicksPerSecond;
}

base::DateTime DateTimeExtension::ToDateTime(long long unixTime) {
  return UnixEpoch.AddSeconds(static_cast<double>(unixTime));
}
