/*
 * Checks the fractional Unix time that TimeUtil computes from a clock reading as it stands, with
 * no conversion to universal time. GetNow therefore follows the local wall clock, zone offset and
 * daylight switch included. GetDateTime is the way back, with zero reserved for the present
 * moment.
 */
#include "core/time/time_util.h"

#include <gtest/gtest.h>

#include "base/time/wall_clock.h"
#include "core/time/date_time_extension.h"
#include "support/date_time_printer.h"
#include "support/wall_clock_fixture.h"

using base::DateTime;
using base::DateTimeKind;
using base::TimeZone;
using base::WallClock;

using TimeUtilTest = WallClockFixture;

TEST_F(TimeUtilTest, GetUnixTimeIgnoresTheKindAndKeepsTheFraction) {
  EXPECT_EQ(TimeUtil::UnixEpoch, DateTime(1970, 1, 1));
  EXPECT_EQ(TimeUtil::UnixEpoch.Kind(), DateTimeKind::Unspecified);
  WallClock::SetTimeZone(TimeZone::Fixed(540));
  EXPECT_EQ(TimeUtil::GetUnixTime(TimeUtil::UnixEpoch), 0.0);
  for (DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified})
    EXPECT_EQ(TimeUtil::GetUnixTime(DateTime(1970, 1, 1, 0, 0, 1, 500, kind)), 1.5);
  EXPECT_EQ(TimeUtil::GetUnixTime(DateTime(1969, 12, 31, 23, 59, 59, 750)), -0.25);
  // A tick is 100 nanoseconds, so 1,234,567 ticks are 0.1234567 seconds.
  EXPECT_DOUBLE_EQ(TimeUtil::GetUnixTime(DateTime(2026, 1, 1).AddTicks(1'234'567)), 1'767'225'600.1234567);
}

TEST_F(TimeUtilTest, GetNowIsTheLocalWallClockReading) {
  WallClock::SetTimeZone(TimeZone::Fixed(540));
  WallClock::Advance(0.25);
  EXPECT_EQ(TimeUtil::GetNow(), 1'767'225'600.25 + 32'400);
  // ToUnixTime removes the nine-hour offset and the quarter second, and both remain in the
  // difference.
  EXPECT_EQ(TimeUtil::GetNow() - static_cast<double>(DateTimeExtension::ToUnixTime(DateTime::Now())), 32'400.25);
}

TEST_F(TimeUtilTest, GetNowJumpsWithTheDaylightSwitch) {
  WallClock::SetTimeZone(TimeZone::UsEastern());
  // One second before the switch: 01:59:59 local, followed by 03:00:00, so one real second reads
  // as 3,601.
  WallClock::SetUtcNow(DateTime(2026, 3, 8, 6, 59, 59));
  const double before = TimeUtil::GetNow();
  WallClock::Advance(1);
  EXPECT_EQ(TimeUtil::GetNow() - before, 3'601.0);
}

TEST_F(TimeUtilTest, GetDateTimeOfZeroIsNow) {
  WallClock::SetTimeZone(TimeZone::Fixed(540));
  WallClock::Advance(0.1234567);
  const DateTime now = DateTime::Now();
  const DateTime fromZero = TimeUtil::GetDateTime(0);
  EXPECT_EQ(fromZero.Kind(), DateTimeKind::Unspecified);
  // A double near 1.77 billion resolves only about 0.24 microseconds, so exact equality cannot be
  // asked for.
  EXPECT_NEAR(fromZero.SecondsSince(now), 0.0, 1e-6);
  EXPECT_NEAR(TimeUtil::GetDateTime(TimeUtil::GetNow()).SecondsSince(now), 0.0, 1e-6);
  EXPECT_EQ(TimeUtil::GetDateTime(1.5), DateTime(1970, 1, 1, 0, 0, 1, 500));
  EXPECT_EQ(TimeUtil::GetDateTime(-1e300), DateTime::MinValue());
}
