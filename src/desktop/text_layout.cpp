#include "desktop/text_layout.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

namespace desktop {
namespace {

// A line breaks at its last phrase boundary when that keeps it this full, or this full when the
// other break would leave a letter of a phrase alone; else at its last break that fits.
constexpr float kPhraseFill = 0.6f;
constexpr float kPhraseFillOverLoneLetter = 0.4f;

// One paragraph's characters and, for each boundary before a character, whether a line may break
// there at all (`open`) and whether that break falls between phrases (`phrase`).
struct Paragraph {
  std::vector<size_t> starts;  // byte offset of every character, then the end
  std::vector<bool> open;
  std::vector<bool> phrase;
  std::vector<int> tail;  // letters of the phrase after the boundary, 0 at a phrase boundary
};

struct Decoded {
  icu::UnicodeString text;
  std::vector<size_t> unitToChar;  // for every UTF-16 unit, the index of its character
  std::vector<UChar32> chars;
};

// Decodes UTF-8 by hand so that every character, a malformed byte included, keeps its offset.
Decoded Decode(std::string_view text, size_t offset, std::vector<size_t>& starts) {
  Decoded d;
  int32_t i = 0;
  const auto length = static_cast<int32_t>(text.size());
  while (i < length) {
    starts.push_back(offset + static_cast<size_t>(i));
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, length, c);
    if (c < 0) c = 0xFFFD;
    d.chars.push_back(c);
    d.text.append(c);
    d.unitToChar.resize(static_cast<size_t>(d.text.length()), d.chars.size() - 1);
  }
  starts.push_back(offset + text.size());
  d.unitToChar.push_back(d.chars.size());
  return d;
}

// The break rules of one locale, made once per thread (making one loads rule data).
icu::BreakIterator* Breaker(const char* locale) {
  thread_local std::unique_ptr<icu::BreakIterator> strict, phrase;
  auto& slot = std::string_view(locale).find("phrase") != std::string_view::npos ? phrase : strict;
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
    if (U_FAILURE(status)) slot.reset();
  }
  return slot.get();
}

// Marks every boundary the rules of `locale` allow a line to break at; without rule data, every
// boundary between two characters.
std::vector<bool> Opportunities(const Decoded& d, const char* locale) {
  std::vector<bool> marks(d.chars.size() + 1, false);
  icu::BreakIterator* it = Breaker(locale);
  if (!it) {
    std::fill(marks.begin(), marks.end(), true);
    return marks;
  }
  it->setText(d.text);
  for (int32_t at = it->first(); at != icu::BreakIterator::DONE; at = it->next())
    marks[d.unitToChar[static_cast<size_t>(at)]] = true;
  return marks;
}

bool Hiragana(UChar32 c) { return c >= 0x3041 && c <= 0x309F; }
bool Digit(UChar32 c) { return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19); }

Paragraph Scan(std::string_view text, size_t offset) {
  Paragraph p;
  const Decoded d = Decode(text, offset, p.starts);
  const size_t count = d.chars.size();
  p.open = Opportunities(d, "ja@lb=strict");
  p.phrase = Opportunities(d, "ja@lb=strict;lw=phrase");
  for (size_t k = 1; k < count; ++k) {
    // A count such as "×3" stays with what it counts.
    if (d.chars[k] == 0x00D7 && k + 1 < count && Digit(d.chars[k + 1]) && d.chars[k - 1] != ' ') p.open[k] = false;
    p.phrase[k] = p.phrase[k] && p.open[k];
  }
  // A phrase of at most two kana (the end of "くだ|さい") belongs to the one before it.
  for (size_t k = count; k-- > 1;) {
    if (!p.phrase[k] || !Hiragana(d.chars[k - 1])) continue;
    size_t next = k + 1, kana = 0;
    bool allKana = Hiragana(d.chars[k]);
    for (; next < count && !p.phrase[next]; ++next)
      allKana = allKana && (Hiragana(d.chars[next]) || u_ispunct(d.chars[next]));
    for (size_t j = k; j < next; ++j) kana += Hiragana(d.chars[j]) ? 1 : 0;
    if (allKana && kana <= 2) p.phrase[k] = false;
  }
  // How many letters each boundary leaves of its phrase: 0 between phrases.
  p.tail.assign(count + 1, 0);
  for (size_t k = count; k-- > 1;)
    if (!p.phrase[k]) p.tail[k] = p.tail[k + 1] + (u_ispunct(d.chars[k]) ? 0 : 1);
  p.open[0] = p.phrase[0] = false;
  p.open[count] = p.phrase[count] = true;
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
    std::vector<std::pair<size_t, int>> fits;  // every break that fits, with the line's width
    for (size_t k = first + 1; k <= count; ++k) {
      if (!p.open[k]) continue;
      const int w = width(p.starts[first], TrimEnd(all, p.starts[first], p.starts[k]));
      if (w > maxWidth) break;
      fits.emplace_back(k, w);
    }
    size_t fit = fits.empty() ? first : fits.back().first;
    if (fits.empty()) {  // a word wider than the line: as many characters as fit, at least one
      fit = first + 1;
      while (fit < count && width(p.starts[first], p.starts[fit + 1]) <= maxWidth) ++fit;
    } else if (fit < count && p.tail[fit] > 0) {
      const float fill = p.tail[fit] < 2 ? kPhraseFillOverLoneLetter : kPhraseFill;
      auto phrase = std::find_if(fits.rbegin(), fits.rend(), [&](const auto& f) { return p.phrase[f.first]; });
      auto twoLetters = std::find_if(fits.rbegin(), fits.rend(), [&](const auto& f) { return p.tail[f.first] != 1; });
      if (phrase != fits.rend() && phrase->second >= fill * static_cast<float>(maxWidth))
        fit = phrase->first;
      else if (p.tail[fit] < 2 && twoLetters != fits.rend())
        fit = twoLetters->first;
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

TextLine CutLine(const std::string& text, const TextLine& line, int maxWidth, const MeasureLine& measure) {
  if (line.width <= maxWidth) return line;
  const std::string_view all(text);
  auto width = [&](size_t end) { return measure(all.substr(line.begin, end - line.begin)); };
  auto nextCharacter = [&](size_t at) {
    do ++at;
    while (at < line.end && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
    return at;
  };
  // Grows the start one character at a time: no glyph is narrower than a pixel, so at most
  // maxWidth + 1 characters are ever measured.
  TextLine cut{line.begin, line.begin, 0};
  for (size_t at = line.begin; at < line.end;) {
    const size_t next = nextCharacter(at);
    const int w = width(next);
    if (w > maxWidth) break;
    cut.end = next;
    cut.width = w;
    at = next;
  }
  return cut;
}

}  // namespace desktop
