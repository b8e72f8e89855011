#pragma once

#include <string>
#include <string_view>

// `text` for a URL: every byte outside the unreserved set (letters, digits, "-", ".", "_",
// "~") becomes "%" and two upper-case hexadecimal digits, so UTF-8 text keeps its bytes.
std::string EscapeDataString(std::string_view text);
