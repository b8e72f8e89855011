#pragma once

#include <string>
#include <vector>

namespace platform::text {

// The UTF-8 characters of `text`, one string each; a malformed byte counts as one character.
std::vector<std::string> SplitCharacters(const std::string& text);

}  // namespace platform::text
