/*
 * Percent-encodes text for links, byte by byte. Both public functions share Escape and differ only
 * in the characters they keep.
 */
#include "frame/widgets/url_escape.h"

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// `text` with every byte percent-encoded except the unreserved ones and those in `kept`.
std::string Escape(std::string_view text, std::string_view kept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  // Three characters per byte is the longest result, so the string never has to grow.
  escaped.reserve(text.size() * 3);
  for (const char ch : text) {
    // Where char is signed, a UTF-8 byte above 127 would be negative and index outside kHex. As
    // unsigned, 0xE3 splits into 14 and 3 and gives "%E3".
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c) || kept.find(ch) != std::string_view::npos) {
      escaped.push_back(ch);
    } else {
      escaped.push_back('%');
      escaped.push_back(kHex[c >> 4]);
      escaped.push_back(kHex[c & 0x0F]);
    }
  }
  return escaped;
}

}  // namespace

std::string EscapeDataString(std::string_view text) { return Escape(text, ""); }

std::string EscapeMailAddress(std::string_view address) { return Escape(address, "@"); }
