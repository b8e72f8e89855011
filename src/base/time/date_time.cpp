#include "base/time/date_time.h"

#include <chrono>
#include <cmath>

#include "base/log/log.h"
#include "base/time/calendar.h"
#include "base/time/wall_clock.h"

namespace base {
namespace {

bool PartsAreValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= calendar::DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
         second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

long long TicksFromValidParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return calendar::DaysFromCivil(year, month, day) * DateTime::kTicksPerDay + hour * DateTime::kTicksPerHour +
         minute * DateTime::kTicksPerMinute + second * DateTime::kTicksPerSecond +
         millisecond * DateTime::kTicksPerMillisecond;
}

long long OffsetTicks(std::chrono::seconds offset) { return offset.count() * DateTime::kTicksPerSecond; }

void AppendPadded(std::string& out, int value, int width) {
  char digits[8];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && count < 8);
  for (int i = count; i < width; ++i) out.push_back('0');
  while (count > 0) out.push_back(digits[--count]);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads the record form left to right; any mismatch fails the whole text.
class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {}

  bool Number(int minDigits, int maxDigits, int& value) {
    int count = 0;
    value = 0;
    while (count < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = value * 10 + (text_[pos_] - '0');
      ++pos_;
      ++count;
    }
    const bool moreDigits = pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9';
    return count >= minDigits && !moreDigits;
  }
  bool Char(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool Blanks() {
    const size_t start = pos_;
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    return pos_ > start;
  }
  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
  if (PartsAreValid(year, month, day, hour, minute, second, millisecond)) {
    ticks_ = TicksFromValidParts(year, month, day, hour, minute, second, millisecond);
  } else {
    log::Error("DateTime: invalid date or time components; using the minimum date");
  }
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
  if (!PartsAreValid(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
  return DateTime(TicksFromValidParts(year, month, day, hour, minute, second, millisecond), kind);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::UtcNow() { return DateTime(WallClock::UtcNow().Ticks(), DateTimeKind::Utc); }
DateTime DateTime::Today() { return Now().Date(); }

int DateTime::Year() const { return static_cast<int>(calendar::CivilFromDays(ticks_ / kTicksPerDay).year); }
int DateTime::Month() const { return calendar::CivilFromDays(ticks_ / kTicksPerDay).month; }
int DateTime::Day() const { return calendar::CivilFromDays(ticks_ / kTicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / kTicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % kTicksPerHour / kTicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(ticks_ % kTicksPerMinute / kTicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ % kTicksPerSecond / kTicksPerMillisecond); }

base::DayOfWeek DateTime::DayOfWeek() const {
  return static_cast<base::DayOfWeek>(calendar::WeekdayOfDays(ticks_ / kTicksPerDay));
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }

DateTime DateTime::AddTicks(long long ticks) const {
  if (ticks > kMaxTicks - ticks_) return DateTime(kMaxTicks, kind_);
  if (ticks < -ticks_) return DateTime(0, kind_);
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddScaled(double amount, long long ticksPerUnit) const {
  if (std::isnan(amount)) return *this;
  // Whole units and the fraction apart, so large amounts stay exact to the tick.
  const double whole = std::trunc(amount);
  if (std::fabs(whole) * static_cast<double>(ticksPerUnit) > static_cast<double>(kMaxTicks))
    return DateTime(whole > 0 ? kMaxTicks : 0, kind_);
  const long long fractionTicks = std::llround((amount - whole) * static_cast<double>(ticksPerUnit));
  return AddTicks(static_cast<long long>(whole) * ticksPerUnit + fractionTicks);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const { return AddScaled(milliseconds, kTicksPerMillisecond); }
DateTime DateTime::AddSeconds(double seconds) const { return AddScaled(seconds, kTicksPerSecond); }
DateTime DateTime::AddMinutes(double minutes) const { return AddScaled(minutes, kTicksPerMinute); }
DateTime DateTime::AddHours(double hours) const { return AddScaled(hours, kTicksPerHour); }
DateTime DateTime::AddDays(double days) const { return AddScaled(days, kTicksPerDay); }

double DateTime::SecondsSince(DateTime earlier) const {
  const long long ticks = TicksSince(earlier);
  return static_cast<double>(ticks / kTicksPerSecond) +
         static_cast<double>(ticks % kTicksPerSecond) / static_cast<double>(kTicksPerSecond);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(ticks_ - OffsetTicks(WallClock::LocalOffsetAtLocal(*this)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_ + OffsetTicks(WallClock::LocalOffsetAtUtc(*this)), DateTimeKind::Local);
}

std::string DateTime::ToRecordText() const {
  std::string text;
  text.reserve(19);
  AppendPadded(text, Year(), 4);
  text.push_back('/');
  AppendPadded(text, Month(), 2);
  text.push_back('/');
  AppendPadded(text, Day(), 2);
  text.push_back(' ');
  AppendPadded(text, Hour(), 1);
  text.push_back(':');
  AppendPadded(text, Minute(), 2);
  text.push_back(':');
  AppendPadded(text, Second(), 2);
  return text;
}

std::optional<DateTime> DateTime::ParseRecordText(std::string_view text) {
  RecordReader reader(TrimBlanks(text));
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const bool matched = reader.Number(4, 4, year) && reader.Char('/') && reader.Number(1, 2, month) &&
                       reader.Char('/') && reader.Number(1, 2, day) && reader.Blanks() && reader.Number(1, 2, hour) &&
                       reader.Char(':') && reader.Number(1, 2, minute) && reader.Char(':') &&
                       reader.Number(1, 2, second) && reader.AtEnd();
  if (!matched) return std::nullopt;
  return FromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Unspecified);
}

}  // namespace base
