#pragma once

#include <chrono>
#include <optional>

#include "base/time/date_time.h"

namespace base {

// A yearly switch: the `week`-th `dayOfWeek` of `month` (week 5 = the last one of the month), at
// `hour` on the local wall clock as it reads just before the switch.
struct TransitionTime {
  int month = 1;  // 1-12
  int week = 1;   // 1-5
  DayOfWeek dayOfWeek = DayOfWeek::Sunday;
  int hour = 0;  // 0-23
};

// Daylight saving: from `start` (hour in standard time) until `end` (hour in daylight time) the
// offset is the base offset plus `deltaMinutes`. A start later in the year than the end gives a
// period spanning the new year, as south of the equator.
struct DaylightRule {
  TransitionTime start;
  TransitionTime end;
  int deltaMinutes = 60;  // 1-180
};

// A time zone: a fixed offset from universal time with an optional daylight-saving rule, or the
// machine's own zone as the C library reports it. The kind of the DateTime arguments is ignored:
// the ticks are read as universal or local time as the function's name says.
class TimeZone {
 public:
  // Offsets beyond +-14 hours are clamped to that range.
  static TimeZone Fixed(int offsetMinutes);
  // nullopt when the base offset is beyond +-14 hours or a rule field is out of range.
  static std::optional<TimeZone> WithDaylight(int baseOffsetMinutes, DaylightRule rule);
  // UTC-5, daylight +1 hour from the second Sunday of March 2:00 to the first Sunday of November 2:00.
  static TimeZone UsEastern();
  // UTC+1, daylight +1 hour from the last Sunday of March 2:00 to the last Sunday of October 3:00.
  static TimeZone CentralEuropean();
  // The machine's zone, through localtime_r.
  static TimeZone System();

  std::chrono::seconds OffsetAtUtc(DateTime utc) const;
  bool IsDaylightAtUtc(DateTime utc) const;
  // For a local reading that the spring switch skips, or that the autumn switch repeats, the
  // standard (non-daylight) offset is used. Where both candidates are standard or both daylight,
  // the offset in force before the switch is used.
  std::chrono::seconds OffsetAtLocal(DateTime local) const;

 private:
  struct Reading {
    std::chrono::seconds offset;
    bool daylight;
  };

  enum class Source { Rules, System };

  TimeZone(Source source, std::chrono::seconds baseOffset, std::optional<DaylightRule> rule)
      : source_(source), baseOffset_(baseOffset), rule_(rule) {}

  Reading AtUtcTicks(long long utcTicks) const;
  Reading RuleAtUtcTicks(long long utcTicks) const;
  static Reading SystemAtUtcTicks(long long utcTicks);

  Source source_;
  std::chrono::seconds baseOffset_;
  std::optional<DaylightRule> rule_;
};

}  // namespace base
