#pragma once

#include <string>

#include "base/text/number_text.h"

namespace texts {

// `value` in decimal, the same in every locale.
inline std::string Int(long long value) { return base::text::FormatInt(value); }

}  // namespace texts
