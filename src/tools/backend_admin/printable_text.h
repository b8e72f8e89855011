#pragma once

#include <string>
#include <string_view>

namespace backend_admin {

// `text` as the terminal may show it: printable ASCII as it is, a backslash doubled, and every
// other byte as "\x" with two hexadecimal digits, so stored texts cannot forge lines or send
// control sequences.
std::string Printable(std::string_view text);

}  // namespace backend_admin
