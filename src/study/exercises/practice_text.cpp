/*
 * Builds the rich-text strings and the time string of the practice screens; the functions keep no
 * state, and the colours are written as inline tags.
 */
#include "study/exercises/practice_text.h"

#include <algorithm>
#include <cmath>

#include "base/text/number_text.h"

namespace practice {
namespace {

std::string TwoDigits(long long value) {
  const std::string digits = base::text::FormatInt(value);
  return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

std::string RevealText(const std::vector<std::string>& characters, int revealed) {
  // Limits the split to the list, so a negative count reveals nothing and a large one everything.
  const size_t split = std::min(characters.size(), static_cast<size_t>(std::max(0, revealed)));
  std::string text = "<color=#000000>";
  for (size_t i = 0; i < split; ++i) text += characters[i];
  text += "</color><color=#d3d3d3>";
  for (size_t i = split; i < characters.size(); ++i) text += characters[i];
  return text + "</color>";
}

std::string HighlightTarget(const std::string& sentence, const std::string& target) {
  // An empty target would match without moving `from` on, and the loop below would not end.
  if (target.empty()) return sentence;
  const std::string marked = "<color=#ff4500>" + target + "</color>";
  std::string out;
  size_t from = 0;
  for (size_t at = sentence.find(target); at != std::string::npos; at = sentence.find(target, from)) {
    out.append(sentence, from, at - from);
    out += marked;
    // Searching goes on behind the match in the source, so the added tags are not searched and
    // matches don't overlap.
    from = at + target.size();
  }
  out.append(sentence, from, std::string::npos);
  return out;
}

std::string FormatAnswerTime(double seconds) {
  // Rounding before the split lets a carry reach the seconds: 9.996 becomes 1000 hundredths,
  // "10.00".
  const long long hundredths = std::isfinite(seconds) ? std::llround(std::max(0.0, seconds) * 100.0) : 0;
  return TwoDigits(hundredths / 100) + "." + TwoDigits(hundredths % 100);
}

}  // namespace practice
