#pragma once

#include <string>
#include <vector>

namespace base::text {

// The UTF-8 characters of `text`, one string each; a malformed byte counts as one character.
std::vector<std::string> SplitCharacters(const std::string& text);
// The code point of one character as SplitCharacters gives it; U+FFFD for a malformed byte.
char32_t CodePointOf(const std::string& character);
// The first `limit` characters of `text`, counted as SplitCharacters counts them.
std::string FirstCharacters(const std::string& text, std::size_t limit);

}  // namespace base::text
