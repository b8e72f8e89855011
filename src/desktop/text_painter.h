#pragma once

#include <string>

#include "desktop/font.h"
#include "desktop/sdl_handles.h"
#include "engine/ui/geometry.h"
#include "engine/ui/graphic.h"

namespace desktop {

// What a text looks like; two equal styles paint the same pixels.
struct TextStyle {
  std::string text;
  bool richText = true;
  int fontSize = 40;
  ui::Color color;  // the base colour; its alpha is left to whoever draws the block
  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
  int wrapWidth = 0;  // 0: lines break only at '\n'
  int clipWidth = 0;  // above 0: each line is cut to the characters that fit this width

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A text's lines painted into one picture, each line placed by the horizontal alignment.
struct TextBlock {
  SurfacePtr surface;  // ARGB8888; empty when nothing is drawn (blank text, no font)
  int width = 0;
  int height = 0;
};

TextBlock PaintText(FontSet& fonts, const TextStyle& style);

// The style a UI text draws with inside a rectangle `rectWidth` wide.
TextStyle StyleOf(const ui::Text& text, float rectWidth);

}  // namespace desktop
