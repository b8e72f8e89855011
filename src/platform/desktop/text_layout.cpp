#include "platform/desktop/text_layout.h"

#include <algorithm>
#include <string_view>

namespace desktop {
namespace {

size_t CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// Characters a line may not start with, and ones it may not end with.
constexpr std::string_view kNoLineStart[] = {"、", "。", "，", "．", "・", "：", "；", "？", "！", "ー", "」", "』",
                                             "）", "】", "〉", "》", "〕", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ",
                                             "ゅ", "ょ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "々",
                                             "～", "…",  ",",  ".",  "!",  "?",  ")",  ":",  ";"};
constexpr std::string_view kNoLineEnd[] = {"「", "『", "（", "【", "〈", "《", "〔", "("};

template <size_t N>
bool OneOf(std::string_view c, const std::string_view (&set)[N]) {
  return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

// One paragraph's characters with, for each boundary before a character, whether a line may
// break there.
struct Paragraph {
  std::vector<size_t> starts;  // byte offset of every character, then the end
  std::vector<bool> breakBefore;
};

Paragraph Scan(std::string_view text, size_t offset) {
  Paragraph p;
  for (size_t i = 0; i < text.size(); i += CharLength(static_cast<unsigned char>(text[i])))
    p.starts.push_back(offset + i);
  p.starts.push_back(offset + text.size());
  const size_t count = p.starts.size() - 1;
  p.breakBefore.assign(count + 1, false);
  auto at = [&](size_t k) { return text.substr(p.starts[k] - offset, p.starts[k + 1] - p.starts[k]); };
  for (size_t k = 1; k < count; ++k) {
    const std::string_view previous = at(k - 1), current = at(k);
    const bool wide = static_cast<unsigned char>(previous[0]) >= 0x80 || static_cast<unsigned char>(current[0]) >= 0x80;
    const bool afterSpace = previous == " " && current != " ";
    p.breakBefore[k] =
        (afterSpace || (wide && current != " ")) && !OneOf(current, kNoLineStart) && !OneOf(previous, kNoLineEnd);
  }
  p.breakBefore[count] = true;
  return p;
}

// The end of [begin, end) without its trailing spaces.
size_t TrimEnd(std::string_view text, size_t begin, size_t end) {
  while (end > begin && text[end - 1] == ' ') --end;
  return end;
}

void BreakParagraph(const std::string& text, size_t begin, size_t end, int maxWidth, const MeasureLine& measure,
                    std::vector<TextLine>& lines) {
  const std::string_view all(text);
  auto width = [&](size_t from, size_t to) { return measure(all.substr(from, to - from)); };
  if (maxWidth <= 0 || width(begin, TrimEnd(all, begin, end)) <= maxWidth) {
    const size_t trimmed = TrimEnd(all, begin, end);
    lines.push_back({begin, trimmed, width(begin, trimmed)});
    return;
  }
  const Paragraph p = Scan(all.substr(begin, end - begin), begin);
  const size_t count = p.starts.size() - 1;
  size_t first = 0;  // index of the line's first character
  while (first < count) {
    size_t fit = first;  // the last break that fits, as a character index
    for (size_t k = first + 1; k <= count; ++k) {
      if (!p.breakBefore[k]) continue;
      if (width(p.starts[first], TrimEnd(all, p.starts[first], p.starts[k])) > maxWidth) break;
      fit = k;
    }
    if (fit == first) {  // a word wider than the line: as many characters as fit, at least one
      fit = first + 1;
      while (fit < count && width(p.starts[first], p.starts[fit + 1]) <= maxWidth) ++fit;
    }
    const size_t lineEnd = TrimEnd(all, p.starts[first], p.starts[fit]);
    lines.push_back({p.starts[first], lineEnd, width(p.starts[first], lineEnd)});
    first = fit;
    while (first < count && all[p.starts[first]] == ' ') ++first;
  }
}

}  // namespace

std::vector<TextLine> BreakLines(const std::string& text, int maxWidth, const MeasureLine& measure) {
  std::vector<TextLine> lines;
  size_t begin = 0;
  while (true) {
    size_t end = text.find('\n', begin);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    const size_t contentEnd = end > begin && text[end - 1] == '\r' ? end - 1 : end;
    BreakParagraph(text, begin, contentEnd, maxWidth, measure, lines);
    if (last) break;
    begin = end + 1;
  }
  return lines;
}

}  // namespace desktop
