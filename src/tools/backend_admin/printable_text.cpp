/*
 * Escapes text byte by byte, so a three-byte UTF-8 character comes out as three \xNN groups.
 */
#include "tools/backend_admin/printable_text.h"

namespace backend_admin {

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char ch : text) {
    // Where char is signed, a byte such as 0xE3 is negative, and shifting it would index outside
    // kHex.
    const auto c = static_cast<unsigned char>(ch);
    // Doubling keeps a stored backslash followed by x41 distinct from an escaped byte.
    if (c == '\\') {
      shown += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      shown.push_back(ch);
    } else {
      shown += "\\x";
      shown.push_back(kHex[c >> 4]);
      shown.push_back(kHex[c & 0x0F]);
    }
  }
  return shown;
}

}  // namespace backend_admin
