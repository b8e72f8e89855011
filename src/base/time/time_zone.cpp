/*
 * Finds the offset from universal time that holds at an instant or at a local reading. Lookups go
 * through AtUtcTicks, which asks either the C library or the daylight rule, whose two local switch
 * times are turned into universal ticks for the year in question. OffsetAtLocal works backwards
 * from this: it tries the offsets in force around the reading and keeps the one that agrees with
 * it.
 */
#include "base/time/time_zone.h"

#include <algorithm>
#include <ctime>

#include "base/time/calendar.h"

namespace base {
namespace {

constexpr int kMaxOffsetMinutes = 14 * 60;

long long ToTicks(std::chrono::seconds offset) { return offset.count() * DateTime::kTicksPerSecond; }

bool IsValid(const TransitionTime& t) {
  const int weekday = static_cast<int>(t.dayOfWeek);
  return t.month >= 1 && t.month <= 12 && t.week >= 1 && t.week <= 5 && weekday >= 0 && weekday <= 6 && t.hour >= 0 &&
         t.hour <= 23;
}

// The local ticks at which the switch happens in `year`.
long long TransitionTicks(long long year, const TransitionTime& t) {
  // Week 5 can overshoot the month and then steps back once. For the last Sunday of October 2026,
  // the 1st is a Thursday, so day = 1 + 3 + 28 = 32, which becomes 25. The largest possible day is
  // 35, so one step back is enough.
  const long long firstOfMonth = calendar::DaysFromCivil(year, t.month, 1);
  const int daysToWeekday = (static_cast<int>(t.dayOfWeek) - calendar::WeekdayOfDays(firstOfMonth) + 7) % 7;
  int day = 1 + daysToWeekday + (t.week - 1) * 7;
  if (day > calendar::DaysInMonth(year, t.month)) day -= 7;
  return (firstOfMonth + day - 1) * DateTime::kTicksPerDay + t.hour * DateTime::kTicksPerHour;
}

}  // namespace

TimeZone TimeZone::Fixed(int offsetMinutes) {
  const int minutes = std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
  return TimeZone(Source::Rules, std::chrono::minutes(minutes), std::nullopt);
}

std::optional<TimeZone> TimeZone::WithDaylight(int baseOffsetMinutes, DaylightRule rule) {
  if (baseOffsetMinutes < -kMaxOffsetMinutes || baseOffsetMinutes > kMaxOffsetMinutes) return std::nullopt;
  if (!IsValid(rule.start) || !IsValid(rule.end) || rule.deltaMinutes < 1 || rule.deltaMinutes > 180)
    return std::nullopt;
  return TimeZone(Source::Rules, std::chrono::minutes(baseOffsetMinutes), rule);
}

TimeZone TimeZone::UsEastern() {
  const DaylightRule rule{{3, 2, DayOfWeek::Sunday, 2}, {11, 1, DayOfWeek::Sunday, 2}, 60};
  return TimeZone(Source::Rules, std::chrono::hours(-5), rule);
}

TimeZone TimeZone::CentralEuropean() {
  const DaylightRule rule{{3, 5, DayOfWeek::Sunday, 2}, {10, 5, DayOfWeek::Sunday, 3}, 60};
  return TimeZone(Source::Rules, std::chrono::hours(1), rule);
}

TimeZone TimeZone::System() { return TimeZone(Source::System, std::chrono::seconds(0), std::nullopt); }

std::chrono::seconds TimeZone::OffsetAtUtc(DateTime utc) const { return AtUtcTicks(utc.Ticks()).offset; }

bool TimeZone::IsDaylightAtUtc(DateTime utc) const { return AtUtcTicks(utc.Ticks()).daylight; }

std::chrono::seconds TimeZone::OffsetAtLocal(DateTime local) const {
  // The offsets in force a day either side bracket any switch near this reading; a candidate fits
  // when the instant it maps the reading to really has that offset.
  const long long reading = local.Ticks();
  // Under a rule the offset is at most 14 + 3 hours, so a day is wide enough. Raw ticks are passed
  // because a DateTime would clamp readings near either end of the range.
  const Reading before = AtUtcTicks(reading - DateTime::kTicksPerDay);
  const Reading after = AtUtcTicks(reading + DateTime::kTicksPerDay);
  if (before.offset == after.offset) return before.offset;
  // US Eastern, 2026-03-08 2:30 (skipped): -5 h maps to 7:30 UTC, already daylight, and -4 h to
  // 6:30 UTC, still standard, so neither fits. On 2026-11-01 1:30 (repeated) both fit.
  const bool beforeFits = AtUtcTicks(reading - ToTicks(before.offset)).offset == before.offset;
  const bool afterFits = AtUtcTicks(reading - ToTicks(after.offset)).offset == after.offset;
  if (beforeFits != afterFits) return beforeFits ? before.offset : after.offset;
  // Skipped or repeated reading.
  if (before.daylight && !after.daylight) return after.offset;
  return before.offset;
}

TimeZone::Reading TimeZone::AtUtcTicks(long long utcTicks) const {
  return source_ == Source::System ? SystemAtUtcTicks(utcTicks) : RuleAtUtcTicks(utcTicks);
}

TimeZone::Reading TimeZone::RuleAtUtcTicks(long long utcTicks) const {
  if (!rule_) return {baseOffset_, false};
  const long long base = ToTicks(baseOffset_);
  const long long delta = rule_->deltaMinutes * DateTime::kTicksPerMinute;
  // The rule is stated in local time, so take the year of the local standard-time reading.
  const long long year = calendar::CivilFromDays(calendar::FloorDiv(utcTicks + base, DateTime::kTicksPerDay)).year;
  const long long start = TransitionTicks(year, rule_->start) - base;
  // The end hour is read in daylight time, so the delta comes off as well: US Eastern 2:00 is 7:00
  // UTC in March but 6:00 UTC in November.
  const long long end = TransitionTicks(year, rule_->end) - base - delta;
  // With the start later in the year than the end, daylight covers both ends of the year, hence
  // the "or".
  const bool daylight = start <= end ? (utcTicks >= start && utcTicks < end) : (utcTicks >= start || utcTicks < end);
  if (!daylight) return {baseOffset_, false};
  return {baseOffset_ + std::chrono::minutes(rule_->deltaMinutes), true};
}

TimeZone::Reading TimeZone::SystemAtUtcTicks(long long utcTicks) {
  // Rounds down, so an instant one tick before 1970 falls in second -1 and not in second 0.
  const std::time_t seconds =
      static_cast<std::time_t>(calendar::FloorDiv(utcTicks - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond));
  std::tm parts{};
  if (localtime_r(&seconds, &parts) == nullptr) return {std::chrono::seconds(0), false};
  // tm_gmtoff already includes daylight time. A negative tm_isdst means unknown and counts as
  // standard.
  return {std::chrono::seconds(parts.tm_gmtoff), parts.tm_isdst > 0};
}

}  // namespace base
