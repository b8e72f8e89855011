/*
 * Checks the conversions between DateTime and whole Unix seconds. ToUnixTime goes through
 * universal time and so depends on the kind and the time zone, while ToDateTime only adds seconds
 * to a kindless epoch. The two are therefore not inverses away from UTC.
 */
#include "core/time/date_time_extension.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/time/wall_clock.h"
#include "support/date_time_printer.h"
#include "support/wall_clock_fixture.h"

using base::DateTime;
using base::DateTimeKind;
using base::TimeZone;
using base::WallClock;

using DateTimeExtensionTest = WallClockFixture;

TEST_F(DateTimeExtensionTest, EpochIsKindless1970) {
  const DateTime epoch = DateTimeExtension::UnixEpoch;
  EXPECT_EQ(epoch, DateTime(1970, 1, 1, 0, 0, 0, 0));
  EXPECT_EQ(epoch.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(DateTimeExtension::ToDateTime(0), epoch);
  EXPECT_EQ(DateTimeExtension::ToDateTime(0).Kind(), DateTimeKind::Unspecified);
}

TEST_F(DateTimeExtensionTest, ToUnixTimeConvertsToUniversalAndTruncatesTowardZero) {
  // The offset is in minutes: 540 is nine hours, so 09:00 local on the first day is the epoch
  // itself.
  WallClock::SetTimeZone(TimeZone::Fixed(540));
  EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)), 0);
  EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime(1970, 1, 1, 9, 0, 0, 0, DateTimeKind::Local)), 0);
  EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime(1970, 1, 1, 9, 0, 0, 0, DateTimeKind::Unspecified)), 0);
  // Half a second before the epoch in universal time.
  EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime(1970, 1, 1, 8, 59, 59, 500, DateTimeKind::Local)), 0);
  // This is 1.5 seconds before the epoch; truncation gives -1 where rounding down would give -2.
  EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime(1970, 1, 1, 8, 59, 58, 500, DateTimeKind::Local)), -1);
  EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime(1970, 1, 1, 0, 0, 1, 999, DateTimeKind::Utc)), 1);
  EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime::UtcNow()), 1'767'225'600);
  EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime::Now()), 1'767'225'600);
  // Nine hours before the smallest date cannot be represented, so the result is the minimum
  // itself, without the 32,400 seconds of the zone.
  EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime::MinValue()), -62'135'596'800);
}

TEST_F(DateTimeExtensionTest, ToDateTimeIsNotConvertedSoItReadsBackAsLocal) {
  WallClock::SetTimeZone(TimeZone::Fixed(540));
  const DateTime stamp = DateTimeExtension::ToDateTime(1'767'225'600);
  EXPECT_EQ(stamp, DateTime(2026, 1, 1));
  EXPECT_EQ(stamp.Kind(), DateTimeKind::Unspecified);
  // The kindless stamp is taken as local time, so the round trip loses 9 * 3,600 = 32,400 seconds.
  EXPECT_EQ(DateTimeExtension::ToUnixTime(stamp), 1'767'225'600 - 32'400);
  EXPECT_EQ(DateTimeExtension::ToDateTime(-1), DateTime(1969, 12, 31, 23, 59, 59));
}

TEST_F(DateTimeExtensionTest, ToDateTimeSaturatesOutsideTheDateRange) {
  // Seconds this large would overflow the date range, so the result is clamped to its ends.
  EXPECT_EQ(DateTimeExtension::ToDateTime(std::numeric_limits<long long>::max()), DateTime::MaxValue());
  EXPECT_EQ(DateTimeExtension::ToDateTime(std::numeric_limits<long long>::min()), DateTime::MinValue());
}
