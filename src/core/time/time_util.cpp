#include "core/time/time_util.h"

double TimeUtil::GetNow() { return GetUnixTime(platform::DateTime::Now()); }

double TimeUtil::GetUnixTime(platform::DateTime d) { return d.SecondsSince(UnixEpoch); }

platform::DateTime TimeUtil::GetDateTime(double unixTime) {
  const double seconds = unixTime == 0 ? GetNow() : unixTime;
  return UnixEpoch.AddSeconds(seconds);
}
