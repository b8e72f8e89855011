#pragma once

#include <algorithm>
#include <climits>

// Grades against Exp and level indexes. Exp counts the exams passed. Exam index i and practice
// level index i (from 1) are shown as the grade 101 - i, so a record holds the grade 101 - Exp
// (101, which does not exist, before any exam) and its next exam is the grade 100 - Exp.
namespace grades {

// The grade of index 1.
inline constexpr int kFirst = 100;
// The grade held before any exam is passed.
inline constexpr int kNone = kFirst + 1;

// The grade of exam or level index `index`, and back.
constexpr int OfIndex(int index) { return kNone - index; }
constexpr int IndexOf(int grade) { return kNone - grade; }

// A damaged record may hold any Exp; these saturate instead of overflowing.
namespace detail {
constexpr int Saturated(long long value) {
  return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}
}  // namespace detail

// The grade a record with `exp` holds: 101 before any exam is passed, down to 1.
constexpr int OfExp(int exp) { return detail::Saturated(static_cast<long long>(kNone) - exp); }
// The grade of the next exam after `exp` passed: 100 before any.
constexpr int NextOfExp(int exp) { return detail::Saturated(static_cast<long long>(kFirst) - exp); }

}  // namespace grades
