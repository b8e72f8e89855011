#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/driver.h"
#include "platform/ui/rect_transform.h"
#include "support/boot_fixture.h"
#include "support/desktop_fixture.h"

namespace {

// The real scenes, drawn offscreen as the window would draw them.
class GameScenesRender : public BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    target_.Open();
  }
  void TearDown() override {
    target_.Close();
    BootFixture::TearDown();
  }

  // Draws the screen; with LEXIQUOR_SCREENSHOT_DIR set, also keeps it there as <name>.png.
  desktop::Picture Draw(const std::string& name) {
    desktop::Picture picture = target_.Draw();
    if (const char* dir = std::getenv("LEXIQUOR_SCREENSHOT_DIR"); dir && *dir)
      picture.SavePng(std::string(dir) + "/" + name + ".png");
    return picture;
  }

  // Dark pixels (text on the light scenes) inside the canvas rect of the object at `path`.
  static pixels::Ink DarkInkIn(const desktop::Picture& picture, const std::string& path) {
    auto object = ui::driver::Find(path);
    EXPECT_TRUE(object.Alive()) << path;
    if (!object) return {};
    const ui::Rect r = ui::RectOf(object)->CanvasBounds();
    return pixels::FindInk(picture, static_cast<int>(r.x), static_cast<int>(1920 - r.y - r.height),
                           static_cast<int>(r.x + r.width), static_cast<int>(1920 - r.y),
                           [](pixels::Rgb c) { return c.r < 110 && c.g < 110 && c.b < 110; });
  }

  // The colour just inside the left edge of the object's rect, half way up.
  static pixels::Rgb EdgeColour(const desktop::Picture& picture, const std::string& path) {
    const ui::Rect r = ui::RectOf(ui::driver::Find(path))->CanvasBounds();
    return pixels::AtCanvas(picture, r.x + 12, r.y + r.height / 2);
  }

  OffscreenTarget target_;
};

}  // namespace

TEST_F(GameScenesRender, StartAndHomeDrawTheirJapaneseTextsAndButtonsWhereTheirRectsSay) {
  HaveTodaysLoginBonus();
  Boot();
  const desktop::Picture start = Draw("start");
  ASSERT_EQ(start.width, 1080);
  ASSERT_EQ(start.height, 1920);
  const auto subtitle = DarkInkIn(start, "Canvas/Subtitle");
  EXPECT_GT(subtitle.count, 800) << "英単語クイズ is drawn";
  EXPECT_GT(subtitle.Width(), 250) << "six glyphs side by side, not one box";
  EXPECT_TRUE(pixels::Near(EdgeColour(start, "Canvas/StartButton"), {240, 140, 40}, 12));

  ASSERT_TRUE(ui::driver::Press("Canvas/StartButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  const desktop::Picture home = Draw("home");
  EXPECT_GT(DarkInkIn(home, "Canvas/Guide/Exercises/English").count, 800) << "the next question is drawn";
  EXPECT_TRUE(pixels::Near(EdgeColour(home, "Canvas/ExamButton"), {230, 120, 40}, 12));
  const auto examLabel =
      pixels::FindInk(home, 0, 0, 1080, 1920, [](pixels::Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; });
  EXPECT_GT(examLabel.count, 2000) << "the white button labels are drawn";
}
