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
// next word would cross it. Lines break where ICU's strict Japanese line rules allow (at spaces;
// never before closing marks, small kana or 。、, nor after opening brackets), at a phrase
// boundary when that keeps the line 60% full, and never between "×" and its number; a word
// wider than the line breaks between characters.
std::vector<TextLine> BreakLines(const std::string& text, int maxWidth, const MeasureLine& measure);

// `line` cut to its longest start (whole characters) no wider than `maxWidth`, measured only
// as far as needed: a line of millions of characters costs what a line of the box's does.
TextLine CutLine(const std::string& text, const TextLine& line, int maxWidth, const MeasureLine& measure);

}  // namespace desktop
