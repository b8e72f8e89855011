/*
 * Turns a number into grouped digits, handling the sign apart from the digits.
 */
#include "player/header/number_format.h"

#include <cmath>
#include <cstdio>

std::string FormatN0(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const double rounded = std::round(value);
  if (rounded == 0) return "0";

  char buffer[400];  // enough for the largest double written out in full
  std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(rounded));
  const std::string digits = buffer;
  std::string grouped = rounded < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: "1234567" gets one before
    // index 1 (6 left) and index 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}
