#pragma once

#include <string>
#include <string_view>

// `text` for a URL: every byte outside the unreserved set (letters, digits, "-", ".", "_",
// "~") becomes "%" and two upper-case hexadecimal digits, so UTF-8 text keeps its bytes.
std::string EscapeDataString(std::string_view text);

// A mail address for the recipient of a mailto link: escaped as EscapeDataString does, but
// "@" is kept. Whatever the address holds ("?", "&", ",", "#"...) stays in the one recipient.
std::string EscapeMailAddress(std::string_view address);
