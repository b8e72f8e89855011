/*
 * Turns a styled string into one ARGB picture. Rich text is first flattened into plain text plus
 * colour spans, so breaking, clipping and measuring work on bytes without markup. Each line is
 * then rendered in white, tinted span by span and copied into the shared picture on a common
 * baseline. Spans and lines index the same plain string, which is how a line finds its colours.
 */
#include "desktop/text_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/text_layout.h"
#include "engine/ui/rich_text.h"

namespace desktop {
namespace {

// Lines are painted in white: only the glyphs' coverage counts, and `Tint` gives the colours.
constexpr SDL_Color kGlyphMask{255, 255, 255, 255};

// Bytes [begin, end) of the flattened text, so a span may start or end in the middle of a line, or
// cross several.
struct ColorSpan {
  size_t begin = 0;
  size_t end = 0;
  ui::Color color;
};

// Rounds to nearest after clamping: 0.5 becomes 127.5 and then 128, and 1.7 becomes 255 instead of
// wrapping around.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Gives the columns [x0, x1) of a white line picture the span's colour.
void Tint(SDL_Surface& line, int x0, int x1, const ui::Color& color) {
  // Measured widths can differ from the rendered picture's, so both ends are held inside the row
  // before any pixel is written.
  x0 = std::clamp(x0, 0, line.w);
  x1 = std::clamp(x1, 0, line.w);
  const Uint32 rgb = (Uint32{Channel(color.r)} << 16) | (Uint32{Channel(color.g)} << 8) | Channel(color.b);
  const float alpha = std::clamp(color.a, 0.0f, 1.0f);
  for (int y = 0; y < line.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(line.pixels) + y * line.pitch);
    for (int x = x0; x < x1; ++x) {
      // The top byte is the glyph's coverage: 200 under a colour of alpha 0.5 becomes 100. The
      // colour bytes stay unscaled.
      const auto a = static_cast<Uint32>(std::lround((row[x] >> 24) * alpha));
      row[x] = (a << 24) | rgb;
    }
  }
}

SurfacePtr PaintLine(FontSet& fonts, const TextStyle& style, const std::string& plain, const TextLine& line,
                     const std::vector<ColorSpan>& spans) {
  TTF_Font* font = fonts.At(style.fontSize);
  const std::string content = plain.substr(line.begin, line.end - line.begin);
  if (!font || content.empty()) return nullptr;
  SurfacePtr surface(TTF_RenderUTF8_Blended(font, content.c_str(), kGlyphMask));
  if (!surface) return nullptr;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) return nullptr;
  const std::string_view all(plain);
  // Measures from the line's start, not the span's, so neighbouring spans get the same column for
  // their shared edge, with no gap or overlap.
  auto prefixWidth = [&](size_t at) { return fonts.Width(all.substr(line.begin, at - line.begin), style.fontSize); };
  for (const auto& span : spans) {
    if (span.end <= line.begin || span.begin >= line.end) continue;
    const int x0 = span.begin <= line.begin ? 0 : prefixWidth(span.begin);
    // A span reaching the line's end takes the picture's full width; glyph pixels beyond the
    // measured width would otherwise stay white.
    const int x1 = span.end >= line.end ? argb->w : prefixWidth(span.end);
    Tint(*argb, x0, x1, span.color);
  }
  return argb;
}

// Needs the anchors numbered in rows of three: 4 % 3 gives 1, which PaintText centres; 0 goes left
// and 2 right.
int HorizontalSlot(ui::TextAnchor anchor) { return static_cast<int>(anchor) % 3; }

// Two portrait screens of the reference canvas: more of a line is never on screen.
constexpr int kLongestUnwrappedLine = 2 * 1080;

}  // namespace

TextBlock PaintText(FontSet& fonts, const TextStyle& style) {
  const ui::Color base{style.color.r, style.color.g, style.color.b, 1};
  std::vector<ui::TextRun> runs =
      style.richText ? ui::ParseRichText(style.text, base) : std::vector<ui::TextRun>{{style.text, base}};
  std::string plain;
  std::vector<ColorSpan> spans;
  for (const auto& run : runs) {
    // Taken before the run is appended: runs of 2 and 3 bytes give [0, 2) and [2, 5).
    spans.push_back({plain.size(), plain.size() + run.text.size(), run.color});
    plain += run.text;
  }
  const MeasureLine measure = [&](std::string_view s) { return fonts.Width(s, style.fontSize); };
  auto lines = BreakLines(plain, style.wrapWidth, measure);
  if (style.clipWidth > 0)
    for (auto& line : lines) line = CutLine(plain, line, style.clipWidth, measure);
  // Every line gets the same box, tall enough for the font and for every glyph of every line.
  std::vector<SurfacePtr> painted;
  std::vector<int> baselines;
  int ascent = fonts.Ascent(style.fontSize), descent = fonts.Descent(style.fontSize);
  TextBlock block;
  for (const auto& line : lines) {
    block.width = std::max(block.width, line.width);
    painted.push_back(PaintLine(fonts, style, plain, line, spans));
    // Stored even for a line without a picture, so that `lines`, `painted` and `baselines` share
    // one index.
    baselines.push_back(
        fonts.BaselineRow(std::string_view(plain).substr(line.begin, line.end - line.begin), style.fontSize));
    if (!painted.back()) continue;
    ascent = std::max(ascent, baselines.back());
    // A picture 50 rows high with its baseline at row 38 needs 12 rows below it.
    descent = std::max(descent, painted.back()->h - baselines.back());
  }
  const int lineHeight = ascent + descent;
  block.height = lineHeight * static_cast<int>(lines.size());
  // Without any width there is no surface, but the height computed from the line count is still
  // returned.
  if (block.width <= 0 || block.height <= 0) return block;

  block.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!block.surface) return block;
  const int slot = HorizontalSlot(style.alignment);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!painted[i]) continue;
    const int free = block.width - lines[i].width;
    // With 100 free columns the line starts at 0, 50 or 100. Vertically, a baseline at row 36
    // under an ascent of 40 moves the picture down 4 rows.
    SDL_Rect at{slot == 0   ? 0
                : slot == 1 ? free / 2
                            : free,
                lineHeight * static_cast<int>(i) + ascent - baselines[i], painted[i]->w, painted[i]->h};
    // Copies alpha as it is; blending onto the transparent block would darken the glyphs' soft
    // edges.
    SDL_SetSurfaceBlendMode(painted[i].get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(painted[i].get(), nullptr, block.surface.get(), &at);
  }
  return block;
}

TextStyle StyleOf(const ui::Text& text, float rectWidth) {
  TextStyle style;
  style.text = text.text;
  style.richText = text.richText;
  style.fontSize = text.fontSize;
  // Alpha is fixed at 1, so texts differing only in alpha give equal styles.
  style.color = {text.color.r, text.color.g, text.color.b, 1};
  style.alignment = text.alignment;
  // The small allowance keeps 299.995 at 300 instead of 299. At least 1, because a wrap width of 0
  // would turn wrapping off.
  const int boxWidth = std::max(1, static_cast<int>(std::floor(rectWidth + 0.01f)));
  style.wrapWidth = text.wrap ? boxWidth : 0;
  // A line that does not wrap runs over its box, but is painted no wider than can ever be seen,
  // however long its text.
  style.clipWidth = text.wrap ? 0 : std::max(boxWidth, kLongestUnwrappedLine);
  return style;
}

}  // namespace desktop
