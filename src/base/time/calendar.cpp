#include "base/time/calendar.h"

namespace base::calendar {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr long long kDaysTo1970 = 719'162;

}  // namespace

bool IsLeapYear(long long year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(long long year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

long long FloorDiv(long long value, long long divisor) {
  long long q = value / divisor;
  if (value % divisor < 0) --q;
  return q;
}

// Eras of 400 years starting on March 1st, so the leap day falls at the end of each year.
long long DaysFromCivil(long long year, int month, int day) {
  const long long y = month <= 2 ? year - 1 : year;
  const long long era = FloorDiv(y, 400);
  const long long yearOfEra = y - era * 400;
  const long long monthFromMarch = month > 2 ? month - 3 : month + 9;
  const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146'097 + dayOfEra - 719'468 + kDaysTo1970;
}

CivilDate CivilFromDays(long long days) {
  const long long z = days - kDaysTo1970 + 719'468;
  const long long era = FloorDiv(z, 146'097);
  const long long dayOfEra = z - era * 146'097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

// 0001-01-01 was a Monday.
int WeekdayOfDays(long long days) {
  const long long shifted = days + 1;
  return static_cast<int>(shifted - FloorDiv(shifted, 7) * 7);
}

}  // namespace base::calendar
