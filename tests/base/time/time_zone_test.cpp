/*
 * Tests how TimeZone finds the offset from UTC, both for a UTC instant and for a local reading,
 * which can be skipped or repeated at a switch. Tables pair moments on either side of a switch
 * with the expected offset and go through two shared helpers. The rule-based zones are checked in
 * both hemispheres and at the ends of the date range. The system zone is compared with an equal
 * rule while a fixture replaces the TZ variable of the process.
 */
#include "base/time/time_zone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "support/date_time_printer.h"

using base::DateTime;
using base::DayOfWeek;
using base::TimeZone;
using std::chrono::hours;
using std::chrono::minutes;

namespace {

// The moment is a UTC instant or a local reading depending on the helper that gets the table; its
// kind is not set.
struct OffsetCase {
  DateTime moment;
  std::chrono::seconds offset;
};

void ExpectOffsetsAtUtc(const TimeZone& zone, std::initializer_list<OffsetCase> cases) {
  for (const OffsetCase& c : cases)
    EXPECT_EQ(zone.OffsetAtUtc(c.moment), c.offset) << c.moment.ToRecordText() << " UTC";
}

void ExpectOffsetsAtLocal(const TimeZone& zone, std::initializer_list<OffsetCase> cases) {
  for (const OffsetCase& c : cases)
    EXPECT_EQ(zone.OffsetAtLocal(c.moment), c.offset) << c.moment.ToRecordText() << " local";
}

// Sydney-style: daylight from the first Sunday of October 2:00 to the first Sunday of April 3:00.
TimeZone Southern() {
  // Each switch is given as month, week, weekday and hour, and the 60 is the daylight shift in
  // minutes. The start month comes after the end month, so daylight time runs over the new year.
  const base::DaylightRule rule{{10, 1, DayOfWeek::Sunday, 2}, {4, 1, DayOfWeek::Sunday, 3}, 60};
  // WithDaylight returns an empty optional for a refused rule, so the dereference holds only while
  // these values stay within its ranges.
  return *TimeZone::WithDaylight(600, rule);
}

}  // namespace

TEST(TimeZone, FixedOffsetsAreConstantAndClamped) {
  const TimeZone japan = TimeZone::Fixed(540);
  for (const DateTime d : {DateTime::MinValue(), DateTime(2026, 3, 8, 2, 30, 0), DateTime::MaxValue()}) {
    EXPECT_EQ(japan.OffsetAtUtc(d), hours(9));
    EXPECT_EQ(japan.OffsetAtLocal(d), hours(9));
    EXPECT_FALSE(japan.IsDaylightAtUtc(d));
  }
  EXPECT_EQ(TimeZone::Fixed(-330).OffsetAtUtc(DateTime(2026, 1, 1)), minutes(-330));
  // Offsets are limited to 14 hours either way, so 2000 minutes, over 33 hours, becomes 14.
  EXPECT_EQ(TimeZone::Fixed(2000).OffsetAtUtc(DateTime(2026, 1, 1)), hours(14));
  EXPECT_EQ(TimeZone::Fixed(-2000).OffsetAtUtc(DateTime(2026, 1, 1)), hours(-14));
}

TEST(TimeZone, UsEasternSwitchesAtTheRightInstants) {
  // Each switch happens at 2:00 by the clock in force before it. In March that is 2:00 at UTC-5,
  // or 07:00 UTC; in November it is 2:00 at UTC-4, or 06:00 UTC.
  const TimeZone zone = TimeZone::UsEastern();
  ExpectOffsetsAtUtc(zone, {
                               {DateTime(2026, 1, 15), hours(-5)},
                               {DateTime(2026, 3, 8, 6, 59, 59), hours(-5)},
                               {DateTime(2026, 3, 8, 7, 0, 0), hours(-4)},
                               {DateTime(2026, 7, 1), hours(-4)},
                               {DateTime(2026, 11, 1, 5, 59, 59), hours(-4)},
                               {DateTime(2026, 11, 1, 6, 0, 0), hours(-5)},
                           });
  EXPECT_TRUE(zone.IsDaylightAtUtc(DateTime(2026, 7, 1)));
  EXPECT_FALSE(zone.IsDaylightAtUtc(DateTime(2026, 12, 1)));
}

TEST(TimeZone, UsEasternLocalReadingsAroundTheSwitches) {
  // Skipped (02:00-03:00 in March) and repeated (01:00-02:00 in November) readings take standard time.
  ExpectOffsetsAtLocal(TimeZone::UsEastern(), {
                                                  {DateTime(2026, 3, 8, 1, 59, 59), hours(-5)},
                                                  {DateTime(2026, 3, 8, 2, 0, 0), hours(-5)},
                                                  {DateTime(2026, 3, 8, 2, 30, 0), hours(-5)},
                                                  {DateTime(2026, 3, 8, 3, 0, 0), hours(-4)},
                                                  {DateTime(2026, 11, 1, 0, 59, 59), hours(-4)},
                                                  {DateTime(2026, 11, 1, 1, 0, 0), hours(-5)},
                                                  {DateTime(2026, 11, 1, 1, 30, 0), hours(-5)},
                                                  {DateTime(2026, 11, 1, 2, 0, 0), hours(-5)},
                                              });
}

TEST(TimeZone, LastWeekMeansTheLastSundayEvenInAFourSundayMonth) {
  // The first Sunday of March 2026 is the 1st, so four weeks later is the 29th. In 2027 it is the
  // 7th, and four weeks later would be day 35, so the rule has to step back to the 28th.
  const TimeZone zone = TimeZone::CentralEuropean();
  ExpectOffsetsAtUtc(zone, {
                               // March 2026 has five Sundays, March 2027 four.
                               {DateTime(2026, 3, 29, 0, 59, 59), hours(1)},
                               {DateTime(2026, 3, 29, 1, 0, 0), hours(2)},
                               {DateTime(2027, 3, 28, 0, 59, 59), hours(1)},
                               {DateTime(2027, 3, 28, 1, 0, 0), hours(2)},
                               {DateTime(2026, 10, 25, 0, 59, 59), hours(2)},
                               {DateTime(2026, 10, 25, 1, 0, 0), hours(1)},
                           });
  ExpectOffsetsAtLocal(zone, {
                                 {DateTime(2026, 3, 29, 2, 30, 0), hours(1)},
                                 {DateTime(2026, 3, 29, 3, 0, 0), hours(2)},
                                 {DateTime(2026, 10, 25, 1, 59, 59), hours(2)},
                                 {DateTime(2026, 10, 25, 2, 30, 0), hours(1)},
                             });
}

TEST(TimeZone, SouthernRuleSpansTheNewYear) {
  const TimeZone zone = Southern();
  // Daylight time ends on 5 April at 3:00 local, UTC+11, and starts on 4 October at 2:00 local,
  // UTC+10. Both are 16:00 UTC on the day before.
  ExpectOffsetsAtUtc(zone, {
                               {DateTime(2026, 1, 1), hours(11)},
                               {DateTime(2025, 12, 31, 23, 0, 0), hours(11)},
                               {DateTime(2026, 4, 4, 15, 59, 59), hours(11)},
                               {DateTime(2026, 4, 4, 16, 0, 0), hours(10)},
                               {DateTime(2026, 7, 1), hours(10)},
                               {DateTime(2026, 10, 3, 15, 59, 59), hours(10)},
                               {DateTime(2026, 10, 3, 16, 0, 0), hours(11)},
                           });
  // 2:30 is repeated on 5 April and skipped on 4 October; both readings take standard time.
  ExpectOffsetsAtLocal(zone, {
                                 {DateTime(2026, 4, 5, 2, 30, 0), hours(10)},
                                 {DateTime(2026, 10, 4, 2, 30, 0), hours(10)},
                                 {DateTime(2026, 10, 4, 3, 0, 0), hours(11)},
                                 {DateTime(2026, 12, 31, 23, 0, 0), hours(11)},
                             });
}

TEST(TimeZone, DaylightRulesAtTheEndsOfTheDateRange) {
  // Year 1 begins and year 9999 ends inside southern daylight time. Adding 11 hours to MaxValue
  // would leave the range, but the offset must still be found.
  const TimeZone zone = Southern();
  EXPECT_EQ(zone.OffsetAtUtc(DateTime::MinValue()), hours(11));
  EXPECT_EQ(zone.OffsetAtLocal(DateTime::MinValue()), hours(11));
  EXPECT_EQ(zone.OffsetAtUtc(DateTime::MaxValue()), hours(11));
  EXPECT_EQ(zone.OffsetAtLocal(DateTime::MaxValue()), hours(11));
}

TEST(TimeZone, RefusesRulesOutOfRange) {
  const base::TransitionTime start{3, 2, DayOfWeek::Sunday, 2};
  const base::TransitionTime end{11, 1, DayOfWeek::Sunday, 2};
  // The unchanged rule is accepted, so each refusal below comes from the one value that differs
  // from it.
  EXPECT_TRUE(TimeZone::WithDaylight(-300, {start, end, 60}));
  EXPECT_FALSE(TimeZone::WithDaylight(-300, {{13, 2, DayOfWeek::Sunday, 2}, end, 60}));
  EXPECT_FALSE(TimeZone::WithDaylight(-300, {{0, 2, DayOfWeek::Sunday, 2}, end, 60}));
  EXPECT_FALSE(TimeZone::WithDaylight(-300, {start, {11, 0, DayOfWeek::Sunday, 2}, 60}));
  EXPECT_FALSE(TimeZone::WithDaylight(-300, {start, {11, 6, DayOfWeek::Sunday, 2}, 60}));
  EXPECT_FALSE(TimeZone::WithDaylight(-300, {start, {11, 1, DayOfWeek::Sunday, 24}, 60}));
  EXPECT_FALSE(TimeZone::WithDaylight(-300, {start, {11, 1, static_cast<DayOfWeek>(7), 2}, 60}));
  EXPECT_FALSE(TimeZone::WithDaylight(-300, {start, end, 0}));
  EXPECT_FALSE(TimeZone::WithDaylight(-300, {start, end, 181}));
  // Unlike Fixed, which clamps, WithDaylight refuses a base offset of more than 14 hours.
  EXPECT_FALSE(TimeZone::WithDaylight(15 * 60, {start, end, 60}));
}

// The machine's zone, driven by a POSIX TZ rule that needs no zone database.
class TimeZoneSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copies the text, because the pointer from getenv may become invalid once setenv changes the
    // variable.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    // Makes the C library take up the new TZ value; TearDown needs the same call after restoring
    // it.
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      // A variable that was not set before is removed again, not left behind as an empty one.
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(TimeZoneSystem, AgreesWithTheSameRuleAroundTheSwitches) {
  const TimeZone system = TimeZone::System();
  const TimeZone rules = TimeZone::UsEastern();
  // Each moment is used both as a UTC instant and as a local reading. 2:30 in March and 1:30 in
  // November test the skipped and repeated hours, while the readings around 06:00 and 07:00 test
  // the switches in UTC.
  for (const DateTime d :
       {DateTime(2026, 1, 15), DateTime(2026, 3, 8, 1, 30, 0), DateTime(2026, 3, 8, 2, 30, 0),
        DateTime(2026, 3, 8, 6, 59, 59), DateTime(2026, 3, 8, 7, 0, 0), DateTime(2026, 7, 1),
        DateTime(2026, 11, 1, 1, 30, 0), DateTime(2026, 11, 1, 5, 59, 59), DateTime(2026, 11, 1, 6, 0, 0)}) {
    EXPECT_EQ(system.OffsetAtUtc(d), rules.OffsetAtUtc(d)) << d.ToRecordText();
    EXPECT_EQ(system.IsDaylightAtUtc(d), rules.IsDaylightAtUtc(d)) << d.ToRecordText();
    EXPECT_EQ(system.OffsetAtLocal(d), rules.OffsetAtLocal(d)) << d.ToRecordText();
  }
}
