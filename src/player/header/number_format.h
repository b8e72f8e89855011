#pragma once

#include <string>

// A number as the header shows it: rounded to a whole number (halves away from zero) and
// grouped in thousands with ',': 1234.5 gives "1,235", -1000 gives "-1,000". Not-a-number and
// the infinities give "NaN", "Infinity" and "-Infinity".
std::string FormatN0(double value);
