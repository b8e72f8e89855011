/*
 * Lets GoogleTest print a DateTime in failed assertions, found by argument-dependent lookup, so
 * PrintTo must stay in namespace base.
 */
#pragma once

#include <ostream>

#include "base/time/date_time.h"

namespace base {

// Readable failure messages: "2026/03/05 7:08:09 +1234567 ticks (Utc)".
inline void PrintTo(const DateTime& value, std::ostream* out) {
  // Indexed by Kind()'s numeric value, so the order must match that enum: 1 prints "Utc".
  static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local"};
  *out << value.ToRecordText() << " +" << value.Ticks() % DateTime::kTicksPerSecond << " ticks ("
       << kKinds[static_cast<int>(value.Kind())] << ")";
}

}  // namespace base
