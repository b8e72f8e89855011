#include "core/time/date_time_extension.h"

long long DateTimeExtension::ToUnixTime(platform::DateTime targetTime) {
  // Integer division truncates toward zero.
  return targetTime.ToUniversalTime().TicksSince(UnixEpoch) / platform::DateTime::kTicksPerSecond;
}

platform::DateTime DateTimeExtension::ToDateTime(long long unixTime) {
  return UnixEpoch.AddSeconds(static_cast<double>(unixTime));
}
