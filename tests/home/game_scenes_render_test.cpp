/*
 * Draws the Start and Home scenes in one run and checks sizes, colours and amounts of ink at the
 * places their rectangles give.
 */
#include <gtest/gtest.h>

#include "engine/ui/driver.h"
#include "support/boot_fixture.h"
#include "support/desktop_fixture.h"

namespace {

using pixels::DarkInk;
using pixels::EdgeColour;

// The real scenes, drawn offscreen as the window would draw them.
using GameScenesRender = RenderedGame<BootFixture>;

}  // namespace

TEST_F(GameScenesRender, StartAndHomeDrawTheirJapaneseTextsAndButtonsWhereTheirRectsSay) {
  HaveTodaysLoginBonus();
  Boot();
  const desktop::Picture start = Draw("start");
  ASSERT_EQ(start.width, 1080);
  ASSERT_EQ(start.height, 1920);
  const auto subtitle = DarkInk(start, "Canvas/Subtitle");
  EXPECT_GT(subtitle.count, 800) << "英単語クイズ is drawn";
  EXPECT_GT(subtitle.Width(), 250) << "six glyphs side by side, not one box";
  // Samples the button's edge and allows each colour a tolerance of 12, so small differences in
  // drawing don't matter.
  EXPECT_TRUE(pixels::Near(EdgeColour(start, "Canvas/StartButton"), {240, 140, 40}, 12));

  ASSERT_TRUE(ui::driver::Press("Canvas/StartButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  const desktop::Picture home = Draw("home");
  EXPECT_GT(DarkInk(home, "Canvas/Guide/Exercises/English").count, 800) << "the next question is drawn";
  EXPECT_TRUE(pixels::Near(EdgeColour(home, "Canvas/ExamButton"), {230, 120, 40}, 12));
  // Searches the whole 1080 by 1920 picture for nearly white pixels, with all three channels above
  // 240, so the labels are counted together.
  const auto examLabel =
      pixels::FindInk(home, 0, 0, 1080, 1920, [](pixels::Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; });
  EXPECT_GT(examLabel.count, 2000) << "the white button labels are drawn";
}
