#pragma once

#include <string>
#include <vector>

#include "engine/ui/geometry.h"

namespace ui {

// One run of text in one colour.
struct TextRun {
  std::string text;
  Color color;
};

// Splits rich text into coloured runs. <color=name> and <color=#rrggbb[aa]> tags nest; a
// closing tag returns to the colour outside it. Other tags (<b>, <i>, <size=..>) are dropped
// from the text. An unknown colour name keeps the outer colour.
std::vector<TextRun> ParseRichText(const std::string& text, Color base);
// The text without any tags.
std::string StripRichText(const std::string& text);
// A colour by the name used in colour tags ("red", "darkblue", ...).
bool ColorByName(const std::string& name, Color* out);

}  // namespace ui
