#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Text forms of numbers and booleans that read and write the same on every machine, whatever the
// process locale.
namespace base::text {

// Decimal digits with a leading '-' for negatives, no group separators.
std::string FormatInt(long long value);

// The general form with `significantDigits` (clamped to 1-17) significant digits, a midpoint
// rounded away from zero: '.' as the decimal point, no trailing zeros or point, and scientific
// notation "dE+XX" / "d.dddE-XX" (sign and at least two exponent digits) when the decimal exponent
// is -5 or below, or at least the number of significant digits. Zero of either sign gives "0"; non-finite values give
// "NaN", "Infinity" and
// "-Infinity".
std::string FormatDouble(double value, int significantDigits);
// Room for any text of FormatDouble.
inline constexpr std::size_t kMaxDoubleTextLength = 32;
// FormatDouble written into `out`, which has room for kMaxDoubleTextLength characters; returns
// the end of the text.
char* FormatDoubleTo(char* out, double value, int significantDigits);
// FormatDouble with 7 significant digits: 1 -> "1", 0.00001 -> "1E-05", 1e7 -> "1E+07".
std::string FormatFloat(float value);

// The readers allow blanks (space, tab, CR, LF, VT, FF) around the number and an optional leading
// '+' or '-'. Empty text, other characters and values out of range give nullopt.
std::optional<int> ParseInt(std::string_view text);
// Digits with an optional '.' and fraction ("1.", ".5"), then an optional exponent ("e-5",
// "E+07"); also "NaN" and "Infinity" in any letter case. A value too large for the type gives
// nullopt; one too small to represent reads as zero of its sign.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// "True" or "False".
std::string FormatBool(bool value);
// "true" or "false" in any letter case, with blanks around allowed.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace base::text
