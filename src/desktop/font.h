#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "desktop/sdl_handles.h"

namespace desktop {

// The font file every text uses: the one given to SetFontFile, else $LEXIQUOR_FONT, else the
// first Japanese-capable font found in the standard font folders.
std::optional<std::filesystem::path> FindFontFile();
// Overrides the lookup; an empty path goes back to it. Fonts opened later use the new file.
void SetFontFile(std::filesystem::path file);

// One font file opened at the sizes asked for. Sizes are in canvas units, which are pixels when
// the canvas is drawn at 1080 x 1920.
class FontSet {
 public:
  // The process's font set for FindFontFile(); nullptr (logged once per file) when no font is
  // found or it does not open.
  static std::shared_ptr<FontSet> Shared();

  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;
  ~FontSet();

  // The font at `size` (clamped to 1..512), or nullptr when it does not open.
  TTF_Font* At(int size);
  // The width of `text` drawn as one line.
  int Width(std::string_view text, int size);
  // How far the font's line reaches above and below the baseline.
  int Ascent(int size);
  int Descent(int size);
  // The row of the baseline in the picture TTF_RenderUTF8_Blended makes of `line`: the ascent,
  // or lower when a glyph reaches above it.
  int BaselineRow(std::string_view line, int size);
  const std::filesystem::path& File() const { return file_; }

 private:
  explicit FontSet(std::filesystem::path file);
  static int Clamp(int size);

  std::filesystem::path file_;
  std::map<int, FontPtr> fonts_;
  std::map<std::pair<int, std::string>, int> widths_;
};

// Makes ui::Text::PreferredWidth() measure with the shared font. Returns false, leaving the
// estimate in place, when there is no font.
bool InstallTextMeasurer();

}  // namespace desktop
