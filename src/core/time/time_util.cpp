/*
 * Converts between dates and fractional seconds as a plain distance from the epoch.
 */
#include "core/time/time_util.h"

double TimeUtil::GetNow() { return GetUnixTime(base::DateTime::Now()); }

double TimeUtil::GetUnixTime(base::DateTime d) { return d.SecondsSince(UnixEpoch); }

base::DateTime TimeUtil::GetDateTime(double unixTime) {
  // Because 0 stands for the present, the epoch itself cannot be asked for with 0.
  const double seconds = unixTime == 0 ? GetNow() : unixTime;
  return UnixEpoch.AddSeconds(seconds);
}
