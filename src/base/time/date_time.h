#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace base {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of day as 100-nanosecond ticks since 0001-01-01 00:00:00 in the proleptic
// Gregorian calendar, years 1 to 9999, tagged with a kind.
//
// Out-of-range values never wrap: constructing from ticks, the Add* operations and the zone
// conversions saturate at MinValue()/MaxValue(), keeping the kind. Comparison looks at the ticks
// only, never at the kind.
class DateTime {
 public:
  static constexpr long long kTicksPerMillisecond = 10'000;
  static constexpr long long kTicksPerSecond = 1'000 * kTicksPerMillisecond;
  static constexpr long long kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr long long kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr long long kTicksPerDay = 24 * kTicksPerHour;
  static constexpr long long kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
  static constexpr long long kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

  // MinValue() of kind Unspecified.
  constexpr DateTime() = default;
  // Ticks outside 0..kMaxTicks are clamped into that range.
  constexpr explicit DateTime(long long ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)), kind_(kind) {}
  // For components known to be valid. Invalid ones log an error and give MinValue() of `kind`;
  // use FromParts where the components come from outside.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // nullopt when a component is out of range (year 1-9999, a real day of the month,
  // hour 0-23, minute and second 0-59, millisecond 0-999).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                           int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(0); }
  static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }

  // The wall clock's current moment: local time (kind Local), universal time (kind Utc), and the
  // local date at midnight (kind Local).
  static DateTime Now();
  static DateTime UtcNow();
  static DateTime Today();

  constexpr long long Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  base::DayOfWeek DayOfWeek() const;
  // Midnight of the same day, same kind.
  DateTime Date() const;

  // Saturating; a NaN amount leaves the value unchanged. Fractions are kept to the tick.
  DateTime AddTicks(long long ticks) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  // this minus `earlier`, kinds ignored.
  long long TicksSince(DateTime earlier) const { return ticks_ - earlier.ticks_; }
  double SecondsSince(DateTime earlier) const;

  // Utc stays as it is. Local and Unspecified are read as local wall-clock time and shifted by the
  // local zone's offset valid at that reading; the result is of kind Utc.
  DateTime ToUniversalTime() const;
  // Local stays as it is. Utc and Unspecified are read as universal time and shifted by the local
  // zone's offset at that instant; the result is of kind Local.
  DateTime ToLocalTime() const;

  // "yyyy/MM/dd H:mm:ss": the fraction of a second is dropped and the kind is not shown.
  std::string ToRecordText() const;
  // Reads the record form back, allowing surrounding blanks and one- or two-digit month, day,
  // hour, minute and second (the year takes four digits). Anything else gives nullopt. The result
  // is of kind Unspecified.
  static std::optional<DateTime> ParseRecordText(std::string_view text);

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

 private:
  DateTime AddScaled(double amount, long long ticksPerUnit) const;

  long long ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace base
