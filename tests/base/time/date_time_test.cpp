/*
 * Tests the DateTime value type: splitting ticks into calendar parts and back, arithmetic that
 * stops at the ends of the range, conversion between UTC and local time, and the record text form.
 * Equality looks at ticks alone, so the kind needs its own expectation wherever it matters. The
 * tests that convert or read the current time depend on the shared state of WallClock, so they run
 * on WallClockFixture and set a zone before the readings that rely on it.
 */
#include "base/time/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "base/log/log.h"
#include "base/time/wall_clock.h"
#include "support/date_time_printer.h"
#include "support/wall_clock_fixture.h"

using base::DateTime;
using base::DateTimeKind;
using base::DayOfWeek;

namespace {

// Gives the day walk a leap rule that does not depend on DateTime. 1900 fails as a century year,
// while 2000 passes on the division by 400.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

// Ticks are 100 ns units counted from 1 January of year 1. For 1970 that is 719,162 days times
// 864,000,000,000 ticks, or 621,355,968,000,000,000. The 1900 row lies just after a 28-day
// February, so a wrongly added leap day would shift it.
TEST(DateTimeCalendar, KnownDatesHaveTheirTicksAndWeekdays) {
  struct Case {
    int year, month, day;
    long long ticks;
    DayOfWeek weekday;
  };
  const Case cases[] = {
      {1, 1, 1, 0, DayOfWeek::Monday},
      {1900, 3, 1, 599'317'056'000'000'000, DayOfWeek::Thursday},
      {1970, 1, 1, 621'355'968'000'000'000, DayOfWeek::Thursday},
      {2000, 1, 1, 630'822'816'000'000'000, DayOfWeek::Saturday},
      {2024, 2, 29, 638'447'616'000'000'000, DayOfWeek::Thursday},
      {9999, 12, 31, 3'155'378'112'000'000'000, DayOfWeek::Friday},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const std::optional<DateTime> d = DateTime::FromParts(c.year, c.month, c.day);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Ticks(), c.ticks);
    EXPECT_EQ(d->DayOfWeek(), c.weekday);
    EXPECT_EQ(DateTime(c.ticks).Year(), c.year);
    EXPECT_EQ(DateTime(c.ticks).Month(), c.month);
    EXPECT_EQ(DateTime(c.ticks).Day(), c.day);
  }
  EXPECT_EQ(DateTime::kUnixEpochTicks, DateTime(1970, 1, 1).Ticks());
}

TEST(DateTimeCalendar, EveryDayFollowsTheDayBefore) {
  int year = 1, month = 1, day = 1;
  int weekday = static_cast<int>(DayOfWeek::Monday);
  // Days count from 0, so this is 3,652,058, the index of 31 December 9999, and the loop must
  // include it.
  const long long lastDay = DateTime::kMaxTicks / DateTime::kTicksPerDay;
  for (long long n = 0; n <= lastDay; ++n) {
    // The last tick of the day is where a rounding error in the split would spill over into the
    // next date. FromParts below covers the first tick.
    const DateTime d(n * DateTime::kTicksPerDay + DateTime::kTicksPerDay - 1);
    if (d.Year() != year || d.Month() != month || d.Day() != day || static_cast<int>(d.DayOfWeek()) != weekday) {
      // FAIL returns from the test, so an error gives one message instead of one for each later
      // day.
      FAIL() << "day " << n << " reads " << d.Year() << "-" << d.Month() << "-" << d.Day() << ", expected " << year
             << "-" << month << "-" << day;
    }
    const std::optional<DateTime> parts = DateTime::FromParts(year, month, day);
    if (!parts || parts->Ticks() != n * DateTime::kTicksPerDay) FAIL() << "FromParts disagrees on day " << n;
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int monthDays = month == 2 && IsLeap(year) ? 29 : kMonthDays[month - 1];
    // Relies on the DayOfWeek values being 0 to 6 in week order.
    weekday = (weekday + 1) % 7;
    // After 28 February 2023 the day becomes 29, exceeds the limit of 28 and turns into 1 March;
    // in 2024 the limit is 29 and the day stands.
    if (++day > monthDays) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  EXPECT_EQ(year, 10000);
}

TEST(DateTimeCalendar, TimeOfDayComponentsAndDate) {
  const DateTime d(2026, 3, 5, 7, 8, 9, 999, DateTimeKind::Local);
  EXPECT_EQ(d.Hour(), 7);
  EXPECT_EQ(d.Minute(), 8);
  EXPECT_EQ(d.Second(), 9);
  EXPECT_EQ(d.Millisecond(), 999);
  EXPECT_EQ(d.Kind(), DateTimeKind::Local);
  EXPECT_EQ(d.Date(), DateTime(2026, 3, 5));
  EXPECT_EQ(d.Date().Kind(), DateTimeKind::Local);

  const DateTime max = DateTime::MaxValue();
  EXPECT_EQ(max.Hour(), 23);
  EXPECT_EQ(max.Minute(), 59);
  EXPECT_EQ(max.Second(), 59);
  EXPECT_EQ(max.Millisecond(), 999);
  EXPECT_EQ(DateTime::MinValue(), DateTime());
}

// Each row has exactly one part out of range, so an accepted row points to a single check. Some
// days are wrong only for their month or year, such as 29 February 1900.
TEST(DateTimeCalendar, InvalidPartsAreRefused) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
  };
  const Case cases[] = {
      {0, 1, 1, 0, 0, 0, 0},       {10000, 1, 1, 0, 0, 0, 0}, {2026, 0, 1, 0, 0, 0, 0},  {2026, 13, 1, 0, 0, 0, 0},
      {2026, 1, 0, 0, 0, 0, 0},    {2026, 1, 32, 0, 0, 0, 0}, {2026, 4, 31, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
      {1900, 2, 29, 0, 0, 0, 0},   {2026, 1, 1, 24, 0, 0, 0}, {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0},
      {2026, 1, 1, 0, 0, 0, 1000}, {2026, 1, 1, -1, 0, 0, 0}, {2026, 1, 1, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond))
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second << "."
        << c.millisecond;
  }
  EXPECT_TRUE(DateTime::FromParts(2000, 2, 29));
  EXPECT_TRUE(DateTime::FromParts(2024, 2, 29, 23, 59, 59, 999));

  // A constructor cannot return an empty result, so bad parts give MinValue with the requested
  // kind and an error in the log. Without clearing the log first, an earlier message could satisfy
  // the search.
  base::log::Clear();
  const DateTime bad(2026, 2, 30, 0, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(bad, DateTime::MinValue());
  EXPECT_EQ(bad.Kind(), DateTimeKind::Utc);
  EXPECT_TRUE(base::log::Contains("invalid", base::log::Level::Error));
}

TEST(DateTimeArithmetic, AddsWithTickPrecisionAndKeepsKind) {
  const DateTime start(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(start.AddSeconds(0.5).Ticks() - start.Ticks(), 5'000'000);
  EXPECT_EQ(start.AddSeconds(-1.5).Ticks() - start.Ticks(), -15'000'000);
  EXPECT_EQ(start.AddSeconds(0.1234567).Ticks() - start.Ticks(), 1'234'567);
  EXPECT_EQ(start.AddMilliseconds(1.5).Ticks() - start.Ticks(), 15'000);
  EXPECT_EQ(start.AddMinutes(90), DateTime(2026, 1, 1, 1, 30, 0));
  EXPECT_EQ(start.AddHours(-1), DateTime(2025, 12, 31, 23, 0, 0));
  // January has 31 days and February 2026 has 28, so 59 days lead to 1 March.
  EXPECT_EQ(start.AddDays(59), DateTime(2026, 3, 1));
  EXPECT_EQ(start.AddTicks(7).Ticks(), start.Ticks() + 7);
  EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Local);
  // Large whole amounts stay exact: the Unix time of 2026 from the epoch.
  EXPECT_EQ(DateTime(1970, 1, 1).AddSeconds(1'767'225'600.25), DateTime(2026, 1, 1).AddTicks(2'500'000));
}

TEST(DateTimeArithmetic, SaturatesAtTheEndsOfTheRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const DateTime max(DateTime::kMaxTicks, DateTimeKind::Utc);
  EXPECT_EQ(max.AddTicks(1), DateTime::MaxValue());
  // The plain sum would overflow a signed 64-bit integer, which is undefined in C++, so the limit
  // has to be found without forming it.
  EXPECT_EQ(max.AddTicks(std::numeric_limits<long long>::max()), DateTime::MaxValue());
  EXPECT_EQ(max.AddTicks(1).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::MinValue().AddTicks(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MinValue().AddTicks(std::numeric_limits<long long>::min()), DateTime::MinValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  // 1e300 days is far beyond a 64-bit tick count, and converting such a double to an integer is
  // undefined, so the range must be settled while the amount is still a double.
  EXPECT_EQ(DateTime(2026, 1, 1).AddDays(1e300), DateTime::MaxValue());
  EXPECT_EQ(DateTime(2026, 1, 1).AddDays(-1e300), DateTime::MinValue());
  EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(inf), DateTime::MaxValue());
  EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(-inf), DateTime::MinValue());
  // NaN has no direction to clamp to, so the moment stays as it was.
  EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(std::nan("")), DateTime(2026, 1, 1));
  EXPECT_EQ(DateTime(9999, 12, 31).AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime(-5), DateTime::MinValue());
  EXPECT_EQ(DateTime(DateTime::kMaxTicks + 1), DateTime::MaxValue());
}

TEST(DateTimeArithmetic, ComparesTicksOnlyAndMeasuresDifferences) {
  const DateTime utc(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  const DateTime local(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
  // No zone conversion takes place: midnight UTC and midnight local are equal here even where they
  // are different instants. Convert both to one kind before comparing instants.
  EXPECT_EQ(utc, local);
  EXPECT_LT(utc, local.AddTicks(1));
  EXPECT_GT(utc, local.AddTicks(-1));
  EXPECT_EQ(utc.AddSeconds(2.5).TicksSince(utc), 25'000'000);
  EXPECT_DOUBLE_EQ(utc.SecondsSince(utc.AddSeconds(2.5)), -2.5);
  EXPECT_EQ(DateTime::MaxValue().TicksSince(DateTime::MinValue()), DateTime::kMaxTicks);
  EXPECT_DOUBLE_EQ(DateTime(2026, 1, 1).AddTicks(1).SecondsSince(DateTime(1970, 1, 1)), 1'767'225'600.0000001);
}

using DateTimeConversion = WallClockFixture;

TEST_F(DateTimeConversion, ShiftsByTheLocalZoneAndSetsTheResultKind) {
  base::WallClock::SetTimeZone(base::TimeZone::Fixed(540));
  const DateTime nine(2026, 1, 1, 9, 0, 0, 0, DateTimeKind::Local);
  const DateTime midnightUtc(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

  EXPECT_EQ(nine.ToUniversalTime(), midnightUtc);
  EXPECT_EQ(nine.ToUniversalTime().Kind(), DateTimeKind::Utc);
  // An unspecified value is taken as local time on the way to UTC, so it moves back nine hours.
  EXPECT_EQ(DateTime(nine.Ticks(), DateTimeKind::Unspecified).ToUniversalTime(), midnightUtc);
  // A value already in UTC must not be shifted again, or it would land on the previous day.
  EXPECT_EQ(midnightUtc.ToUniversalTime(), midnightUtc);

  EXPECT_EQ(midnightUtc.ToLocalTime(), nine);
  EXPECT_EQ(midnightUtc.ToLocalTime().Kind(), DateTimeKind::Local);
  // In this direction an unspecified value is taken as UTC, so the same ticks mean a different
  // instant than they do for ToUniversalTime.
  const DateTime unspecified(midnightUtc.Ticks(), DateTimeKind::Unspecified);
  EXPECT_EQ(unspecified.ToLocalTime(), nine);
  EXPECT_EQ(unspecified.ToLocalTime().Kind(), DateTimeKind::Local);
  EXPECT_EQ(nine.ToLocalTime(), nine);
}

TEST_F(DateTimeConversion, ClampsAtTheEndsOfTheRange) {
  base::WallClock::SetTimeZone(base::TimeZone::Fixed(540));
  // Nine hours before the first moment cannot be represented, so the ticks stay put, yet the kind
  // still changes.
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
  // A zone behind UTC shifts the other way, which puts each conversion at the opposite end of the
  // range.
  base::WallClock::SetTimeZone(base::TimeZone::Fixed(-300));
  EXPECT_EQ(DateTime::MinValue().ToLocalTime(), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().ToUniversalTime(), DateTime::MaxValue());
}

TEST_F(DateTimeConversion, UsesTheOffsetValidAtTheReading) {
  base::WallClock::SetTimeZone(base::TimeZone::UsEastern());
  EXPECT_EQ(DateTime(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2026, 7, 1, 16, 0, 0));
  EXPECT_EQ(DateTime(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2026, 1, 1, 17, 0, 0));
  // The skipped half hour of the spring switch is read as standard time.
  EXPECT_EQ(DateTime(2026, 3, 8, 2, 30, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2026, 3, 8, 7, 30, 0));
  // These two instants are one second apart in UTC, but the local reading jumps from 1:59:59 to
  // 3:00:00 as the offset changes.
  EXPECT_EQ(DateTime(2026, 3, 8, 6, 59, 59, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2026, 3, 8, 1, 59, 59));
  EXPECT_EQ(DateTime(2026, 3, 8, 7, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2026, 3, 8, 3, 0, 0));
}

using DateTimeNow = WallClockFixture;

TEST_F(DateTimeNow, ReadsTheWallClock) {
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 1, 1));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);

  base::WallClock::SetTimeZone(base::TimeZone::Fixed(540));
  base::WallClock::Advance(3.25);
  EXPECT_EQ(DateTime::Now(), DateTime(2026, 1, 1, 9, 0, 3, 250));
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Today(), DateTime(2026, 1, 1));
  EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);

  // Five hours behind UTC the same instant still belongs to the previous day, so Today has to
  // follow the local date.
  base::WallClock::SetTimeZone(base::TimeZone::Fixed(-300));
  EXPECT_EQ(DateTime::Now(), DateTime(2025, 12, 31, 19, 0, 3, 250));
  EXPECT_EQ(DateTime::Today(), DateTime(2025, 12, 31));
}

// The year is padded to four digits and the other parts to two, except the hour, which has no
// leading zero. Fractions of a second are cut off, not rounded: 9.999 seconds is written as 09.
TEST(DateTimeRecordText, WritesTheFixedForm) {
  const std::pair<DateTime, const char*> cases[] = {
      {DateTime::MinValue(), "0001/01/01 0:00:00"},
      {DateTime(2026, 3, 5, 7, 8, 9, 999), "2026/03/05 7:08:09"},
      {DateTime(2026, 12, 31, 23, 59, 59), "2026/12/31 23:59:59"},
      {DateTime(987, 10, 20, 10, 0, 0), "0987/10/20 10:00:00"},
      {DateTime::MaxValue(), "9999/12/31 23:59:59"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(value.ToRecordText(), text);
    const std::optional<DateTime> back = DateTime::ParseRecordText(text);
    ASSERT_TRUE(back.has_value()) << text;
    // The text holds whole seconds, so the round trip loses the remainder within the second,
    // 9,990,000 ticks for the row with 999 ms.
    EXPECT_EQ(*back, value.AddTicks(-(value.Ticks() % DateTime::kTicksPerSecond))) << text;
    EXPECT_EQ(back->Kind(), DateTimeKind::Unspecified);
  }
}

TEST(DateTimeRecordText, ReadsLenientDigitCountsAndBlanks) {
  const DateTime expected(2026, 3, 5, 7, 8, 9);
  for (const char* text : {"2026/03/05 7:08:09", " 2026/3/5 7:8:9 ", "\t2026/03/05 07:08:09\t", "2026/3/05  7:08:09"}) {
    // An empty optional does not equal any value, so a refused text fails here without being
    // dereferenced.
    EXPECT_EQ(DateTime::ParseRecordText(text), expected) << text;
  }
}

// Covers parts out of range, wrong digit counts, other separators, signs, missing parts and
// leftover text. The year needs exactly four digits, while the month and hour take at most two.
// Blanks at the end are accepted, but other trailing text refuses the whole input.
TEST(DateTimeRecordText, RefusesAnythingElse) {
  for (const char* text : {"",
                           "   ",
                           "2026/13/01 0:00:00",
                           "2026/02/29 0:00:00",
                           "2026/04/31 0:00:00",
                           "2026/01/00 0:00:00",
                           "2026/01/01 24:00:00",
                           "2026/01/01 0:60:00",
                           "2026/01/01 0:00:60",
                           "0000/01/01 0:00:00",
                           "26/01/01 0:00:00",
                           "20260/01/01 0:00:00",
                           "2026/001/01 0:00:00",
                           "2026/01/01 000:00:00",
                           "2026-01-01 0:00:00",
                           "2026/01/01",
                           "2026/01/01 0:00",
                           "2026/01/010:00:00",
                           "2026/01/01 0:00:00 x",
                           "2026/01/01 0:00:00.5",
                           "+2026/01/01 0:00:00",
                           "2026/-1/01 0:00:00",
                           "2026/01/01 0:00:00 PM"}) {
    EXPECT_FALSE(DateTime::ParseRecordText(text)) << "'" << text << "'";
  }
}
