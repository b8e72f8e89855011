#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// One line of laid-out text: the bytes [begin, end) of the text, without the spaces it
// ended on, and their width.
struct TextLine {
  size_t begin = 0;
  size_t end = 0;
  int width = 0;
};

using MeasureLine = std::function<int(std::string_view)>;

// Splits `text` into lines: at every '\n', and, when `maxWidth` is above zero, wherever the
// next word would cross it. Words break at spaces; Japanese breaks between any two characters
// except before closing marks and small kana or after opening brackets; a word wider than the
// line breaks between characters.
std::vector<TextLine> BreakLines(const std::string& text, int maxWidth, const MeasureLine& measure);

}  // namespace desktop
