#include "base/text/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace base::text {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lowerWord[i]) return false;
  }
  return true;
}

// Splits off one leading sign; true when it was '-'.
bool TakeSign(std::string_view& text) {
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
  const bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

// Checks `body` (no sign) against digits [ '.' digits ] [ ('e'|'E') [sign] digits ] with at least
// one mantissa digit. On success `magnitude` is the decimal exponent of the first nonzero digit
// (0 for a zero mantissa), saturated far beyond any floating-point range.
bool ReadDecimal(std::string_view body, long long& magnitude) {
  constexpr long long kSaturation = 1'000'000;
  size_t pos = 0;
  long long firstNonzero = 0;  // index of the first nonzero mantissa digit
  bool seenNonzero = false;
  long long integerDigits = 0;
  while (pos < body.size() && IsDigit(body[pos])) {
    if (!seenNonzero && body[pos] != '0') {
      seenNonzero = true;
      firstNonzero = integerDigits;
    }
    ++integerDigits;
    ++pos;
  }
  long long mantissaDigits = integerDigits;
  long long fractionDigits = 0;
  if (pos < body.size() && body[pos] == '.') {
    ++pos;
    while (pos < body.size() && IsDigit(body[pos])) {
      if (!seenNonzero && body[pos] != '0') {
        seenNonzero = true;
        firstNonzero = integerDigits + fractionDigits;
      }
      ++fractionDigits;
      ++pos;
    }
    mantissaDigits += fractionDigits;
  }
  if (mantissaDigits == 0) return false;
  long long exponent = 0;
  if (pos < body.size() && (body[pos] == 'e' || body[pos] == 'E')) {
    std::string_view rest = body.substr(pos + 1);
    const bool negativeExponent = TakeSign(rest);
    if (rest.empty()) return false;
    for (char c : rest) {
      if (!IsDigit(c)) return false;
      exponent = std::min(exponent * 10 + (c - '0'), kSaturation);
    }
    if (negativeExponent) exponent = -exponent;
    pos = body.size();
  }
  if (pos != body.size()) return false;
  magnitude = seenNonzero ? exponent + (integerDigits - 1 - firstNonzero) : 0;
  return true;
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
  std::string_view body = TrimBlanks(text);
  const bool negative = TakeSign(body);
  if (EqualsIgnoringCase(body, "nan")) return std::numeric_limits<T>::quiet_NaN();
  if (EqualsIgnoringCase(body, "infinity"))
    return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  long long magnitude = 0;
  if (!ReadDecimal(body, magnitude)) return std::nullopt;
  T value{};
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (magnitude >= 0) return std::nullopt;
    value = 0;  // too small: reads as zero
  } else if (ec != std::errc() || end != body.data() + body.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// No double needs more than 767 significant digits to be written exactly.
constexpr int kMaxExactDigits = 767;

// Enough significant digits to write `value` (finite, nonzero) exactly, and at least `atLeast`:
// the digits before the point plus one per fractional bit of its lowest set bit.
int ExactDigitCount(double value, int atLeast) {
  int binaryExponent = 0;
  std::frexp(value, &binaryExponent);
  const int lowestBit = std::max(binaryExponent - std::numeric_limits<double>::digits,
                                 std::numeric_limits<double>::min_exponent - std::numeric_limits<double>::digits);
  // One spare digit covers log10 landing just below a power of ten.
  const int integerDigits = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 2;
  return std::clamp(integerDigits + std::max(0, -lowestBit), atLeast, kMaxExactDigits);
}

// Reads to_chars' scientific text "d[.ddd]e±XX" in place: its digits move to the front. Returns
// their count and sets `exponent`.
int SplitScientific(char* text, const char* end, int& exponent) {
  char* const e = std::find(text, text + (end - text), 'e');
  exponent = 0;
  for (const char* c = e + 2; c < end; ++c) exponent = exponent * 10 + (*c - '0');
  if (e[1] == '-') exponent = -exponent;
  if (e - text == 1) return 1;
  std::memmove(text + 1, text + 2, static_cast<std::size_t>(e - text - 2));
  return static_cast<int>(e - text - 1);
}

// `magnitude` (finite, positive) is an odd multiple of two to this power.
int LowestBitExponent(double magnitude) {
  constexpr int kFractionBits = std::numeric_limits<double>::digits - 1;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> kFractionBits);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << kFractionBits) - 1);
  if (biased != 0) mantissa |= std::uint64_t{1} << kFractionBits;
  return std::max(biased, 1) - 1023 - kFractionBits + std::countr_zero(mantissa);
}

// The first `precision` significant digits of `magnitude` (finite, positive), rounded half away
// from zero, written to `digits` (room for kMaxExactDigits + 16); returns their count and sets
// the decimal exponent of the first one.
int RoundedDigits(double magnitude, int precision, char* digits, int& exponent) {
  constexpr std::size_t kRoom = kMaxExactDigits + 16;
  // Correctly rounded digits differ only at an exact tie, where the exact expansion ends one
  // digit past `precision`. A fraction's expansion ends at the place of its lowest bit (2^-k has
  // k decimals); a whole number ties only when it has more than `precision` digits.
  const char* end = std::to_chars(digits, digits + kRoom, magnitude, std::chars_format::scientific, precision - 1).ptr;
  int count = SplitScientific(digits, end, exponent);
  const int lowestBit = LowestBitExponent(magnitude);
  const bool mayTie = lowestBit >= 0 ? exponent >= precision
                                     : exponent - lowestBit == precision || exponent - 1 - lowestBit == precision;
  if (!mayTie) return count;

  // The exact decimal expansion, rounded here half away from zero.
  end = std::to_chars(digits, digits + kRoom, magnitude, std::chars_format::scientific,
                      ExactDigitCount(magnitude, precision + 1) - 1)
            .ptr;
  count = SplitScientific(digits, end, exponent);
  const bool roundUp = digits[precision] >= '5';
  count = precision;
  if (!roundUp) return count;
  int i = precision - 1;
  while (i >= 0 && digits[i] == '9') digits[i--] = '0';
  if (i >= 0) {
    ++digits[i];
  } else {
    digits[0] = '1';  // 99..9 became 100..0
    ++exponent;
  }
  return count;
}

}  // namespace

std::string FormatInt(long long value) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

char* FormatDoubleTo(char* out, double value, int significantDigits) {
  const auto put = [&out](std::string_view text) { out = std::copy(text.begin(), text.end(), out); };
  if (std::isnan(value)) {
    put("NaN");
    return out;
  }
  if (std::isinf(value)) {
    put(value > 0 ? "Infinity" : "-Infinity");
    return out;
  }
  if (value == 0) {
    put("0");
    return out;
  }
  const int precision = std::clamp(significantDigits, 1, 17);

  char digits[kMaxExactDigits + 16];
  int exponent = 0;
  int digitCount = RoundedDigits(std::fabs(value), precision, digits, exponent);
  while (digitCount > 1 && digits[digitCount - 1] == '0') --digitCount;

  if (value < 0) put("-");
  const std::string_view shown(digits, static_cast<std::size_t>(digitCount));
  if (exponent < -4 || exponent >= precision) {
    put(shown.substr(0, 1));
    if (digitCount > 1) {
      put(".");
      put(shown.substr(1));
    }
    put(exponent < 0 ? "E-" : "E+");
    const int absExponent = exponent < 0 ? -exponent : exponent;
    if (absExponent < 10) put("0");
    out = std::to_chars(out, out + 4, absExponent).ptr;
  } else if (exponent >= 0) {
    const int integerDigits = exponent + 1;
    if (digitCount <= integerDigits) {
      put(shown);
      out = std::fill_n(out, integerDigits - digitCount, '0');
    } else {
      put(shown.substr(0, integerDigits));
      put(".");
      put(shown.substr(integerDigits));
    }
  } else {
    put("0.");
    out = std::fill_n(out, -exponent - 1, '0');
    put(shown);
  }
  return out;
}

std::string FormatDouble(double value, int significantDigits) {
  char text[kMaxDoubleTextLength];
  return std::string(text, FormatDoubleTo(text, value, significantDigits));
}

std::string FormatFloat(float value) { return FormatDouble(value, 7); }

std::optional<int> ParseInt(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  std::string_view digits = trimmed;
  const bool negative = TakeSign(digits);
  if (digits.empty() || !IsDigit(digits.front())) return std::nullopt;
  // from_chars reads a '-' itself but not a '+'.
  const std::string_view number = negative ? trimmed : digits;
  int value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::string FormatBool(bool value) { return value ? "True" : "False"; }

std::optional<bool> ParseBool(std::string_view text) {
  const std::string_view word = TrimBlanks(text);
  if (EqualsIgnoringCase(word, "true")) return true;
  if (EqualsIgnoringCase(word, "false")) return false;
  return std::nullopt;
}

}  // namespace base::text
