#include <SDL_ttf.h>

#include <filesystem>
#include <vector>

#include "desktop/text_painter.h"
#include "support/desktop_fixture.h"

using pixels::Rgb;

namespace {

// The IPA font: a fallback whose nominal descent is shorter than its own "g".
const std::filesystem::path kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

// How many rows TTF gives ink (alpha at least half) when it draws `line` alone.
int InkHeightAlone(desktop::FontSet& fonts, const std::string& line, int size) {
  desktop::SurfacePtr drawn(TTF_RenderUTF8_Blended(fonts.At(size), line.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!drawn) return 0;
  desktop::SurfacePtr argb(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  int first = -1, last = -1;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) >= 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  }
  return first < 0 ? 0 : last - first + 1;
}

// Pixels at least half covered by red, green or blue text on the background.
bool HalfRed(Rgb c) { return c.r >= 152 && c.g < 100; }
bool HalfGreen(Rgb c) { return c.g >= 166 && c.r < 100; }
bool HalfBlue(Rgb c) { return c.b >= 188 && c.r < 100 && c.g < 100; }

}  // namespace

using DesktopTextBox = EngineFixture;

TEST_F(DesktopTextBox, DescendersAccentsAndJapaneseAreDrawnWholeInsideTheirLines) {
  const auto chosen = desktop::FindFontFile();
  ASSERT_TRUE(chosen) << "a Japanese font is needed (fonts-noto-cjk)";
  std::vector<std::filesystem::path> files = {*chosen};
  if (std::filesystem::exists(kIpaGothic) && *chosen != kIpaGothic) files.push_back(kIpaGothic);

  // The kana repeat mark 〱 reaches beyond Noto Sans CJK's own ascent and descent.
  const std::string latin = "gjpqy ÀÉÑÇ Å", japanese = "「単語」の意味〱";
  const struct {
    std::string text;
    bool (*ink)(Rgb);
  } lines[] = {{latin, HalfRed}, {japanese, HalfGreen}, {latin, HalfBlue}};
  const std::string content =
      "<color=red>" + latin + "</color>\n<color=#00ff00>" + japanese + "</color>\n<color=blue>" + latin + "</color>";

  struct RestoreFontLookup {
    ~RestoreFontLookup() { desktop::SetFontFile({}); }
  } restore;
  for (const auto& file : files) {
    for (const int size : {20, 36, 48, 70, 120}) {
      SCOPED_TRACE(file.filename().string() + " at " + std::to_string(size));
      engine::Engine::Reset();
      desktop::SetFontFile(file);
      desktop::Offscreen offscreen;
      ASSERT_TRUE(offscreen.Ready()) << offscreen.Error();
      auto fonts = desktop::FontSet::Shared();
      ASSERT_TRUE(fonts);

      // The rect spans x 40..1040 and pixel rows 120..1720; the text hangs from its top.
      auto object = ui::CreateUiObject("Text", ui::CreateCanvas("Canvas"));
      ui::RectOf(object)->Place({0, 0}, {1000, 1600}, {540, 1000});
      auto text = object->AddComponent<ui::Text>();
      text->text = content;
      text->fontSize = size;
      text->alignment = ui::TextAnchor::UpperLeft;
      text->wrap = false;
      const int lineHeight = desktop::PaintText(*fonts, desktop::StyleOf(*text, 1000)).height / 3;
      EXPECT_GE(lineHeight, fonts->Ascent(size) + fonts->Descent(size));

      offscreen.Draw();
      const desktop::Picture frame = offscreen.Read();
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const auto ink = pixels::FindInk(frame, 0, 0, 1080, 1920, lines[i].ink);
        ASSERT_GT(ink.count, 0);
        EXPECT_GE(ink.top, 120 + i * lineHeight);
        EXPECT_LT(ink.bottom, 120 + (i + 1) * lineHeight);
        EXPECT_NEAR(ink.Height(), InkHeightAlone(*fonts, lines[i].text, size), 1);
      }
    }
  }
}

// A name of any length, read from another player's row, costs a picture no wider than two
// screens, whatever its box; a line that fits is painted whole, over its box as before.
TEST_F(DesktopTextBox, ALineThatDoesNotWrapIsPaintedNoWiderThanCanBeSeen) {
  auto fonts = desktop::FontSet::Shared();
  ASSERT_TRUE(fonts);
  auto text = engine::GameObject::Create("Name")->AddComponent<ui::Text>();
  text->wrap = false;
  text->fontSize = 32;
  for (const std::string& line : {std::string(200'000, 'W'), "たろう" + std::string(50'000, 'x') + "\nつぎ"}) {
    text->text = line;
    const auto block = desktop::PaintText(*fonts, desktop::StyleOf(*text, 300));
    ASSERT_TRUE(block.surface);
    EXPECT_LE(block.width, 2 * 1080);
    EXPECT_GT(block.width, 2 * 1080 - 64) << "filled as far as whole letters go";
  }
  text->text = "これは長い日本語の文章です。" + std::string(20, 'x');
  const auto over = desktop::PaintText(*fonts, desktop::StyleOf(*text, 300));
  text->wrap = true;
  EXPECT_EQ(over.width, desktop::PaintText(*fonts, desktop::StyleOf(*text, 2000)).width)
      << "a line wider than its box but within the screen is painted whole";
}
