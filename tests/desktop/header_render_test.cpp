/*
 * Checks that the header stays opaque when a tall status bar pushes it down over the home scene.
 * The test boots to home, shrinks the safe area, and draws the screen twice, with the scene's
 * canvas and without it. The pixel rows of the header must come out the same in both pictures. The
 * safe area is static state outside the fixture, so teardown resets it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "desktop/desktop_fixture.h"
#include "platform/ui/driver.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "support/boot_fixture.h"

namespace {

constexpr const char* kHeader = "PlayerCore/Header";

// Rects that merely touch do not overlap: x 0 to 10 against x 10 to 20 fails on 10 < 10.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class HeaderRender : public BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    target_.Open();
  }
  void TearDown() override {
    target_.Close();
    ui::Screen::Reset();
    BootFixture::TearDown();
  }

  desktop::Picture Draw(const std::string& name) {
    desktop::Picture picture = target_.Draw();
    if (const char* dir = std::getenv("LEXIQUOR_SCREENSHOT_DIR"); dir && *dir)
      picture.SavePng(std::string(dir) + "/" + name + ".png");
    return picture;
  }

  static ui::Rect BoundsOf(const std::string& path) { return ui::RectOf(ui::driver::Find(path))->CanvasBounds(); }

  OffscreenTarget target_;
};

}  // namespace

TEST_F(HeaderRender, TheScenesOwnTitleDoesNotShowThroughTheHeader) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  // A status bar of 300 pixels moves the header down over the home screen's title.
  ui::Screen::SetSafeArea({0, 0, 1080, 1620});
  engine::Engine::StepFrames(2);
  const ui::Rect bar = BoundsOf(kHeader);
  // If the header did not cover the title, the comparison below would pass without testing
  // anything.
  ASSERT_TRUE(Overlap(bar, BoundsOf("Canvas/Title")));

  const desktop::Picture withScene = Draw("header_over_title");
  ui::driver::Find("Canvas")->SetActive(false);
  const desktop::Picture withoutScene = Draw("header_alone");
  int differing = 0;
  // Picture rows count from the top and canvas y from the bottom, so a bar at y 1500 with height
  // 120 covers rows 300 to 419.
  for (int y = static_cast<int>(1920 - bar.y - bar.height); y < static_cast<int>(1920 - bar.y); ++y)
    for (int x = 0; x < 1080; ++x)
      if (withScene.At(x, y) != withoutScene.At(x, y)) ++differing;
  EXPECT_EQ(differing, 0) << "pixels of the header that change with the scene under it";
}
