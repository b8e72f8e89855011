#include "base/text/characters.h"

namespace base::text {
namespace {

// The byte length of the UTF-8 character starting at `text[at]`; a malformed one counts 1.
size_t CharacterLength(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
  if (at + length > text.size()) return 1;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) return 1;
  return length;
}

}  // namespace

std::vector<std::string> SplitCharacters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    const size_t length = CharacterLength(text, at);
    out.push_back(text.substr(at, length));
    at += length;
  }
  return out;
}

std::string FirstCharacters(const std::string& text, size_t limit) {
  size_t at = 0;
  for (size_t n = 0; n < limit && at < text.size(); ++n) at += CharacterLength(text, at);
  return text.substr(0, at);
}

char32_t CodePointOf(const std::string& character) {
  if (character.empty()) return 0xFFFD;
  const size_t length = CharacterLength(character, 0);
  const auto lead = static_cast<unsigned char>(character[0]);
  if (length == 1) return lead < 0x80 ? lead : 0xFFFD;
  char32_t point = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) point = (point << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
  return point;
}

}  // namespace base::text
