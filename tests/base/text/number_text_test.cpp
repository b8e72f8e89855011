/*
 * Checks how numbers and booleans are written as text and read back. Formatting is compared with
 * tables and, for doubles, with FormatFromFullExpansion, a second implementation that rounds from
 * the complete decimal digits. Parsing is checked with tables of accepted and refused spellings,
 * where nullopt means refused. A round trip then joins the two directions.
 */
#include "base/text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace base::text;

TEST(NumberTextFormat, IntegersArePlainDigits) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-5), "-5");
  EXPECT_EQ(FormatInt(1234567), "1234567");
  // The minimum has no positive counterpart in long long, so code that negates it before writing
  // the digits would overflow.
  EXPECT_EQ(FormatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(FormatInt(std::numeric_limits<long long>::max()), "9223372036854775807");
}

TEST(NumberTextFormat, FloatsUseTheSevenDigitGeneralForm) {
  const float inf = std::numeric_limits<float>::infinity();
  // Trailing zeros are dropped, and scientific notation starts below exponent -4 and from exponent
  // 7: 0.0001 stays as it is while 0.00001 becomes 1E-05, and 9999999 stays while 1e7 becomes
  // 1E+07. 12345665 lies midway between two seven-digit results and goes up to 1.234567E+07.
  // Negative zero loses its sign.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {1.0f, "1"},
      {0.5f, "0.5"},
      {-2.25f, "-2.25"},
      {100.0f, "100"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {123.456f, "123.456"},
      {0.0001f, "0.0001"},
      {0.00012345678f, "0.0001234568"},
      {0.00001f, "1E-05"},
      {-0.000015f, "-1.5E-05"},
      {1.5e-10f, "1.5E-10"},
      {9999999.0f, "9999999"},
      {1e7f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {99999999.0f, "1E+08"},
      {12345665.0f, "1.234567E+07"},
      {3.4028235e38f, "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {std::nanf(""), "NaN"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatFloat(value), text) << text;
}

TEST(NumberTextFormat, DoublesWithChosenDigits) {
  // Ten digits stand before the point, so a precision of 15 leaves five for the fraction.
  EXPECT_EQ(FormatDouble(1767225600.1234, 15), "1767225600.1234");
  EXPECT_EQ(FormatDouble(1767258000.25, 15), "1767258000.25");
  EXPECT_EQ(FormatDouble(0.1, 15), "0.1");
  EXPECT_EQ(FormatDouble(1.0 / 3.0, 15), "0.333333333333333");
  EXPECT_EQ(FormatDouble(123456789012345.0, 15), "123456789012345");
  EXPECT_EQ(FormatDouble(1e15, 15), "1E+15");
  EXPECT_EQ(FormatDouble(-1e-5, 15), "-1E-05");
  EXPECT_EQ(FormatDouble(1e100, 15), "1E+100");
  // Midpoints round away from zero; a carry can add a digit or leave scientific notation.
  EXPECT_EQ(FormatDouble(2.5, 1), "3");
  // 0.125 is exact in binary and thus a true midpoint; rounding half to even would give -0.12.
  EXPECT_EQ(FormatDouble(-0.125, 2), "-0.13");
  EXPECT_EQ(FormatDouble(9.9999996, 7), "10");
  EXPECT_EQ(FormatDouble(0.000099999996, 7), "0.0001");
  // Extreme precisions still give a number: 0 does not lose the digit of 0.5, and 99 gives the 17
  // digits that a precision of 17 would.
  EXPECT_EQ(FormatDouble(0.5, 0), "0.5");
  EXPECT_EQ(FormatDouble(0.1, 99), "0.10000000000000001");
}

// The general form rounded half away from zero from the full 767-digit expansion.
std::string FormatFromFullExpansion(double value, int precision) {
  // Room for a digit, the point, 766 more digits and an exponent such as e-308, 773 characters in
  // all. No double has more than 767 significant digits, so nothing is rounded at this step.
  char buffer[800];
  const char* end =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 766).ptr;
  const std::string scientific(buffer, static_cast<std::size_t>(end - buffer));
  // Skips the point at index 1, so that digits[i] is the digit worth 10^(exponent - i).
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, 766);
  int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  // The digits are exact, so the first dropped one decides alone: 5 or more means at least half.
  // `precision` has to be from 1 to 766 for this index and the cut below.
  const bool roundUp = digits[precision] >= '5';
  digits.resize(precision);
  if (roundUp) {
    // Carries through trailing nines: 1996 at precision 3 goes from 199 to 200. If all are nines,
    // 999 turns into 000, i reaches -1, and the digits become 100 with the exponent one higher.
    int i = precision - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits = "1" + digits.substr(0, precision - 1);
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  const int count = static_cast<int>(digits.size());
  // Uses the exponent after the carry: 9.6 at precision 1 has become digit 1 with exponent 1,
  // which is not below the precision, so the result is 1E+01.
  if (exponent < -4 || exponent >= precision) {
    out += digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "");
    out += (exponent < 0 ? "E-" : "E+") + std::string(std::abs(exponent) < 10 ? "0" : "") +
           std::to_string(std::abs(exponent));
  } else if (exponent >= 0) {
    // Puts back zeros that were stripped from a whole number: digits 12 with exponent 3 give 1200,
    // while digits 1234 with exponent 1 give 12.34.
    out += count <= exponent + 1 ? digits + std::string(exponent + 1 - count, '0')
                                 : digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  } else {
    // Digit 5 with exponent -3 gets two zeros after the point and gives 0.005.
    out += "0." + std::string(-exponent - 1, '0') + digits;
  }
  return out;
}

TEST(NumberTextFormat, DoublesMatchTheRoundingOfTheirFullExpansion) {
  // The fixed seed gives the same values in each run, so a failure can be repeated.
  std::mt19937_64 random(20240607);
  std::vector<double> values = {0.12345,  1.0000000000000002, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                                0.000125, 1234567.5,          1e22,   9007199254740993.0,      4.35};
  for (int i = 0; i < 3000; ++i) {
    // Random bit patterns reach the whole exponent range, subnormal numbers included. Infinity and
    // NaN are left out because they have no digits for the reference to round.
    const double bits = std::bit_cast<double>(random());
    if (std::isfinite(bits) && bits != 0) values.push_back(bits);
    // The shift keeps 53 bits, which a double holds exactly, and the scaling by 2^-22 leaves a
    // value below 2^31.
    values.push_back(std::ldexp(static_cast<double>(random() >> 11), -22));  // seconds since 1970 with a fraction
  }
  // Exact ties one digit past each precision: a whole number of p digits and a half, and a
  // whole number of p digits with a 5 after them.
  for (int i = 0; i < 300; ++i)
    for (const double digits : {1e0, 1e1, 1e3, 1e6, 1e14}) {
      // For 1e3 the remainder is 0 to 8999, so `whole` runs from 1000 to 9999 and has exactly 4
      // digits, one of the precisions tried below.
      const double whole = digits + static_cast<double>(random() % static_cast<std::uint64_t>(digits * 9));
      values.push_back(whole + 0.5);
      values.push_back(-(whole * 10 + 5));
      values.push_back(std::ldexp(whole + 0.5, -20));
    }
  for (const double value : values)
    for (const int precision : {1, 2, 4, 7, 15, 17})
      ASSERT_EQ(FormatDouble(value, precision), FormatFromFullExpansion(value, precision)) << value << " " << precision;
}

TEST(NumberTextParse, IntegersAcceptSignsAndBlanksOnly) {
  // Blanks and tabs are dropped at the ends but not inside, and one sign is allowed. The smallest
  // int is written as -2147483647 - 1 because 2147483648 does not fit into an int literal.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0", 0},
      {"42", 42},
      {" +12 ", 12},
      {"\t-7\t", -7},
      {"007", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"1 2", std::nullopt},
      {"12a", std::nullopt},
      {"0x10", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"1,000", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseInt(text), value) << "'" << text << "'";
}

TEST(NumberTextParse, FloatsAcceptPointsAndExponents) {
  // Too small and too large are treated differently: 1e-50 reads as 0, while 1e39 lies beyond the
  // largest float, about 3.4e38, and is refused. A digit on one side of the point is enough, so
  // ".5" and "1." pass and "." does not.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"1", 1.0f},
      {" -2.5 ", -2.5f},
      {"+0.5", 0.5f},
      {".5", 0.5f},
      {"1.", 1.0f},
      {"1E-05", 0.00001f},
      {"1e+07", 1e7f},
      {"1.234568E+07", 12345680.0f},
      {"3.402823E+38", 3.402823e38f},
      {"1e-50", 0.0f},
      {"1e39", std::nullopt},
      {"-1e39", std::nullopt},
      {"1e99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"abc", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1,5", std::nullopt},
      {"+-1", std::nullopt},
      {"0x1p3", std::nullopt},
      {"inf", std::nullopt},
      {"1 .5", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseFloat(text), value) << "'" << text << "'";

  // Negative zero compares equal to zero, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit(*ParseFloat("-1e-50")));
  EXPECT_EQ(ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ParseFloat(" -infinity "), -std::numeric_limits<float>::infinity());
  // NaN is unequal even to itself, which rules out EXPECT_EQ; value_or(0) turns a refusal into a
  // failed check instead of reading an empty optional.
  EXPECT_TRUE(std::isnan(ParseFloat("NaN").value_or(0)));
}

TEST(NumberTextParse, DoublesKeepTheirPrecisionAndRange) {
  EXPECT_EQ(ParseDouble("1767225600.1234"), 1767225600.1234);
  // Too large for ParseFloat but well inside the range of a double.
  EXPECT_EQ(ParseDouble("1e39"), 1e39);
  EXPECT_EQ(ParseDouble("1.7976931348623157E+308"), std::numeric_limits<double>::max());
  EXPECT_EQ(ParseDouble("1e309"), std::nullopt);
  EXPECT_EQ(ParseDouble("1e-400"), 0.0);
  // A zero stays zero whatever its exponent, so a huge exponent alone must not lead to a refusal.
  EXPECT_EQ(ParseDouble("0e99999"), 0.0);
  EXPECT_EQ(ParseDouble("12x"), std::nullopt);
}

TEST(NumberTextParse, WrittenFormsReadBack) {
  // Seven digits do not identify every float: 1/3 is written as 0.3333333 and reads back as a
  // neighbouring value. EXPECT_FLOAT_EQ allows a distance of four units in the last place.
  for (float value : {0.0f, 1.0f, 0.5f, -2.25f, 0.00001f, 1e7f, 1.0f / 3.0f, 3.4028235e38f}) {
    const std::optional<float> back = ParseFloat(FormatFloat(value));
    ASSERT_TRUE(back.has_value()) << value;
    EXPECT_FLOAT_EQ(*back, value);
  }
  // Fifteen digits leave five decimals, so the stamp is written as 1767258000.12346, about
  // 0.000004 off and within the tolerance.
  const double stamp = 1767258000.123456;
  EXPECT_NEAR(ParseDouble(FormatDouble(stamp, 15)).value_or(0), stamp, 1e-5);
}

TEST(NumberTextBool, WritesTitleCaseAndReadsAnyCase) {
  EXPECT_EQ(FormatBool(true), "True");
  EXPECT_EQ(FormatBool(false), "False");
  // Case and outer blanks do not matter, but the whole word has to match, so "Tru", "True1" and
  // "1" are refused.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"True", true},        {"False", false},        {"true", true},          {" TRUE ", true},
      {"fAlSe\t", false},    {"", std::nullopt},      {"yes", std::nullopt},   {"1", std::nullopt},
      {"Tru", std::nullopt}, {"True1", std::nullopt}, {"T rue", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseBool(text), value) << "'" << text << "'";
}
