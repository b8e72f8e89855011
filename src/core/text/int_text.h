#pragma once

#include <string>

#include "platform/text/number_text.h"

namespace texts {

// `value` in decimal, the same in every locale.
inline std::string Int(long long value) { return platform::text::FormatInt(value); }

}  // namespace texts
