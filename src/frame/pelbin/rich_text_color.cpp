/*
 * Looks up a colour's tag name by its enum value.
 */
#include "frame/pelbin/rich_text_color.h"

#include <array>

namespace {
// Entries must keep the order of RichTextColor: Red is 15 and reads "red".
constexpr std::array<const char*, 20> kNames = {
    "aqua",   "black", "blue",  "brown",  "cyan",   "darkblue", "green",  "grey", "lightblue", "lime",
    "maroon", "navy",  "olive", "orange", "purple", "red",      "silver", "tea",  "white",     "yellow"};
}

std::string RichTextColorName(RichTextColor color) {
  const auto index = static_cast<size_t>(color);
  return index < kNames.size() ? kNames[index] : "";
}
