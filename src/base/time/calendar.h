#pragma once

// Proleptic Gregorian calendar arithmetic on day numbers counted from 0001-01-01 (day 0).
// Works for any year, also outside 1-9999, so zone rules can look just past the range.
namespace base::calendar {

struct CivilDate {
  long long year;
  int month;  // 1-12
  int day;    // 1-31
};

bool IsLeapYear(long long year);
int DaysInMonth(long long year, int month);
long long DaysFromCivil(long long year, int month, int day);
CivilDate CivilFromDays(long long days);
// 0 = Sunday ... 6 = Saturday.
int WeekdayOfDays(long long days);
// Rounds toward negative infinity; `divisor` > 0.
long long FloorDiv(long long value, long long divisor);

}  // namespace base::calendar
