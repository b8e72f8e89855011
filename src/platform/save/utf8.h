#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::save {

// Nothing when `text` is well-formed UTF-8; otherwise `text` with each byte that
// does not belong to a well-formed sequence replaced by U+FFFD.
std::optional<std::string> RepairedUtf8(std::string_view text);

}  // namespace platform::save
