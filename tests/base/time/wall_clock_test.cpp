/*
 * Tests WallClock, which gives the current moment and local zone either from a manually set state
 * or from the machine. That state is static and shared by the whole process, so each test runs on
 * WallClockFixture and expects to start from the defaults. Turning on the system clock hides the
 * manual state without discarding it.
 */
#include "base/time/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "support/date_time_printer.h"
#include "support/wall_clock_fixture.h"

using base::DateTime;
using base::DateTimeKind;
using base::TimeZone;
using base::WallClock;

using WallClockManual = WallClockFixture;

TEST_F(WallClockManual, StartsAtTheDefaultMomentInUtc) {
  EXPECT_EQ(WallClock::UtcNow(), DateTime(2026, 1, 1, 0, 0, 0));
  EXPECT_EQ(WallClock::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_FALSE(WallClock::UsesSystemClock());
  EXPECT_EQ(WallClock::LocalOffsetAtUtc(DateTime(2026, 7, 1)), std::chrono::seconds(0));
}

TEST_F(WallClockManual, SetAndAdvanceMoveOnlyWhenTold) {
  // The ticks are taken as UTC whatever the kind says: 6:00 marked as local becomes 6:00 UTC, with
  // no shift.
  WallClock::SetUtcNow(DateTime(2026, 3, 8, 6, 0, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(WallClock::UtcNow(), DateTime(2026, 3, 8, 6, 0, 0));
  EXPECT_EQ(WallClock::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(WallClock::UtcNow(), WallClock::UtcNow());

  // A double holds 0.25 exactly, so four steps make one whole second with no drift.
  for (int frame = 0; frame < 4; ++frame) WallClock::Advance(0.25);
  EXPECT_EQ(WallClock::UtcNow(), DateTime(2026, 3, 8, 6, 0, 1));
  WallClock::Advance(-2);
  EXPECT_EQ(WallClock::UtcNow(), DateTime(2026, 3, 8, 5, 59, 59));
  WallClock::Advance(std::nan(""));
  EXPECT_EQ(WallClock::UtcNow(), DateTime(2026, 3, 8, 5, 59, 59));

  WallClock::SetUtcNow(DateTime::MaxValue());
  WallClock::Advance(10);
  EXPECT_EQ(WallClock::UtcNow(), DateTime::MaxValue());
}

TEST_F(WallClockManual, ZoneGivesTheLocalOffsets) {
  WallClock::SetTimeZone(TimeZone::UsEastern());
  EXPECT_EQ(WallClock::LocalOffsetAtUtc(DateTime(2026, 7, 1)), std::chrono::hours(-4));
  EXPECT_EQ(WallClock::LocalOffsetAtLocal(DateTime(2026, 1, 1)), std::chrono::hours(-5));
  EXPECT_EQ(WallClock::LocalZone().OffsetAtUtc(DateTime(2026, 1, 1)), std::chrono::hours(-5));
}

TEST_F(WallClockManual, ResetRestoresEverything) {
  // Moment, zone and clock source are all changed first, so that Reset has each of them to undo.
  WallClock::SetUtcNow(DateTime(2030, 5, 5));
  WallClock::SetTimeZone(TimeZone::Fixed(540));
  WallClock::UseSystemClock(true);
  WallClock::Reset();
  EXPECT_FALSE(WallClock::UsesSystemClock());
  EXPECT_EQ(WallClock::UtcNow(), WallClock::kDefaultUtcNow);
  EXPECT_EQ(WallClock::LocalOffsetAtUtc(DateTime(2026, 1, 1)), std::chrono::seconds(0));
}

using WallClockSystem = WallClockFixture;

TEST_F(WallClockSystem, FollowsTheRealClockAndKeepsTheManualState) {
  WallClock::SetUtcNow(DateTime(2030, 5, 5));
  WallClock::SetTimeZone(TimeZone::Fixed(540));
  WallClock::UseSystemClock(true);
  EXPECT_TRUE(WallClock::UsesSystemClock());

  const auto real = std::chrono::system_clock::now().time_since_epoch();
  const double realSeconds = std::chrono::duration<double>(real).count();
  const double clockSeconds = WallClock::UtcNow().SecondsSince(DateTime(1970, 1, 1));
  // The two clocks are read one after the other, so the tolerance leaves room for the time between
  // them.
  EXPECT_NEAR(clockSeconds, realSeconds, 2.0);
  // The reading ignores this hour while the system clock is on, but the manual moment still moves,
  // which is why it is 1:00 after switching back below.
  WallClock::Advance(3600);
  EXPECT_NEAR(WallClock::UtcNow().SecondsSince(DateTime(1970, 1, 1)), realSeconds, 2.0);

  // The machine's zone, whatever it is, agrees with the C library's reading of the same instant.
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  ASSERT_NE(localtime_r(&now, &parts), nullptr);
  // tm_gmtoff is in seconds east of UTC, the same sign and unit as the offset.
  EXPECT_EQ(WallClock::LocalOffsetAtUtc(WallClock::UtcNow()), std::chrono::seconds(parts.tm_gmtoff));

  WallClock::UseSystemClock(false);
  EXPECT_EQ(WallClock::UtcNow(), DateTime(2030, 5, 5, 1, 0, 0));
  EXPECT_EQ(WallClock::LocalOffsetAtUtc(DateTime(2026, 1, 1)), std::chrono::hours(9));
}
