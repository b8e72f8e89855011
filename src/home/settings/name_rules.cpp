/*
 * Judges one UTF-8 character by its first byte, and by its second where the first is C2; an empty
 * view is refused.
 */
#include "home/settings/name_rules.h"

bool AcceptsNameCharacter(std::string_view character) {
  if (character.empty()) return false;
  const auto first = static_cast<unsigned char>(character[0]);
  if (first < 0x20 || first == 0x7F || first == ',') return false;
  // U+0080..U+009F are encoded as C2 80..C2 9F.
  if (first == 0xC2 && character.size() > 1) {
    // C2 85 is refused, while C2 A0 passes.
    const auto second = static_cast<unsigned char>(character[1]);
    if (second >= 0x80 && second <= 0x9F) return false;
  }
  return true;
}
