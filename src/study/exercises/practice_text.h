#pragma once

#include <string>
#include <vector>

// Text forms of the practice question screen and its result.
namespace practice {

// The sentence with its first `revealed` characters black and the rest light grey.
std::string RevealText(const std::vector<std::string>& characters, int revealed);

// Every occurrence of `target` in `sentence` (exact, case-sensitive) coloured orange-red; an
// empty target leaves the sentence as it is.
std::string HighlightTarget(const std::string& sentence, const std::string& target);

// Seconds with two decimals and at least two whole digits: 3.256 gives "03.26".
std::string FormatAnswerTime(double seconds);

}  // namespace practice
