#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace base::text {

// A version-4 GUID made of 16 random bytes, in its 36-character lower-case text form.
std::string GuidText(std::array<std::uint8_t, 16> bytes);

}  // namespace base::text
