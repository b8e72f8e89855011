/*
 * Checks that the width the UI measures for a text agrees with what the desktop painter draws, and
 * how the font file is chosen. The measured width is compared with the painted text's own width
 * and then with the bright pixels found on the drawn screen.
 */
#include "desktop/text_painter.h"
#include "support/desktop_fixture.h"

using DesktopMeasurer = DesktopFixture;

TEST_F(DesktopMeasurer, PreferredWidthIsTheWidthTheTextIsDrawnWith) {
  auto fonts = desktop::FontSet::Shared();
  ASSERT_TRUE(fonts);
  for (const std::string content : {"Lexiquor", "漢字テスト", "スコア 1234", "<color=red>赤</color>と青"}) {
    SCOPED_TRACE(content);
    // Clears the label of the previous round, whose pixels would otherwise be counted too.
    engine::Engine::Reset();
    auto canvas = ui::CreateCanvas("Canvas");
    // Left-aligned from x 40, one line.
    auto text = MakeText("Label", canvas, {540, 960}, {1000, 200}, content, 70);
    text->alignment = ui::TextAnchor::MiddleLeft;
    text->wrap = false;
    const float preferred = text->PreferredWidth();
    EXPECT_GT(preferred, 70);
    EXPECT_EQ(desktop::PaintText(*fonts, desktop::StyleOf(*text, 1000)).width, static_cast<int>(preferred));

    const auto ink =
        pixels::FindInk(Draw(), 0, 0, 1080, 1920, [](pixels::Rgb c) { return c.r > 160 || c.g > 160 || c.b > 160; });
    ASSERT_GT(ink.count, 100);
    EXPECT_LE(ink.right, 40 + preferred + 2);
    // Glyphs have some blank space at their sides, so the ink may stop up to 0.3 of the font size,
    // 21 pixels, short of the measured width.
    EXPECT_GE(ink.right, 40 + preferred - 70 * 0.3f);
    EXPECT_LE(ink.left - 40, 70 * 0.3f);
  }
  // Several lines measure as the widest of them.
  auto canvas = ui::CreateCanvas("Canvas");
  auto lines = MakeText("Lines", canvas, {540, 960}, {1000, 400}, "短い\nとても長い行", 50);
  EXPECT_FLOAT_EQ(lines->PreferredWidth(), static_cast<float>(fonts->Width("とても長い行", 50)));
}

TEST_F(DesktopMeasurer, AFontFileSetByHandReplacesTheLookupAndAMissingOneIsReported) {
  const auto found = desktop::FindFontFile();
  ASSERT_TRUE(found);
  desktop::SetFontFile("/nonexistent/font.ttf");
  // A path set by hand is returned as it is, even though the file does not exist; loading the font
  // is what fails.
  EXPECT_EQ(desktop::FindFontFile(), std::filesystem::path("/nonexistent/font.ttf"));
  EXPECT_EQ(desktop::FontSet::Shared(), nullptr);
  EXPECT_TRUE(base::log::Contains("/nonexistent/font.ttf", base::log::Level::Warning));
  // An empty path brings the lookup back. The setting is shared, so tests that run later depend on
  // this too.
  desktop::SetFontFile({});
  EXPECT_EQ(desktop::FindFontFile(), found);
  EXPECT_NE(desktop::FontSet::Shared(), nullptr);
}
