/*
 * Writes a date as fixed-width text and reads it back with a scan that moves one position through
 * the string: digits, slash, digits, slash, digits, end.
 */
#include "home/rewards/login_date.h"

#include <cstdio>

namespace login_date {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `min` to `max` digits at `pos` into `value`.
bool ReadNumber(std::string_view text, size_t& pos, size_t min, size_t max, int& value) {
  // The cap `max` keeps `value` small and ends the scan early: of "123" with a maximum of 2 it
  // takes 12 and leaves `pos` on the 3.
  size_t count = 0;
  value = 0;
  while (pos < text.size() && count < max && IsDigit(text[pos])) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++count;
  }
  return count >= min;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string ToShortDate(base::DateTime date) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", date.Year(), date.Month(), date.Day());
  return buffer;
}

std::optional<base::DateTime> ParseShortDate(std::string_view text) {
  text = Trim(text);
  size_t pos = 0;
  int year = 0, month = 0, day = 0;
  // The bounds test must stand before text[pos++]: a text that ends after the year would otherwise
  // be read past its end.
  if (!ReadNumber(text, pos, 4, 4, year) || pos >= text.size() || text[pos++] != '/') return std::nullopt;
  if (!ReadNumber(text, pos, 1, 2, month) || pos >= text.size() || text[pos++] != '/') return std::nullopt;
  if (!ReadNumber(text, pos, 1, 2, day) || pos != text.size()) return std::nullopt;
  // Only the digit counts are checked so far; a month 13 is left to FromParts.
  return base::DateTime::FromParts(year, month, day, 0, 0, 0, 0, base::DateTimeKind::Local);
}

}  // namespace login_date
