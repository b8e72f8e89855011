/*
 * Draws the home screen's reward displays and judges them by counting pixels of given colours.
 * Saved records and launch times choose what is drawn: the login bonus popup with its stamps, the
 * announcement lying over it, and the chest when ready or cooling. Text counts as drawn when
 * enough pixels in its rect differ from the ground colour, which StrokesIn samples from the same
 * picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/driver.h"
#include "engine/ui/rect_transform.h"
#include "support/desktop_fixture.h"
#include "support/home_rewards_fixture.h"

namespace {

// Pixels that stand out from the colour at the rect's lower-left corner: the strokes of a text.
int StrokesIn(const desktop::Picture& picture, const std::string& path) {
  EXPECT_TRUE(ui::driver::IsShown(path)) << path << " is shown";
  const ui::Rect r = ui::RectOf(ui::driver::Find(path))->CanvasBounds();
  // Sampled one unit inside the corner, so that it belongs to the rect itself; a text reaching
  // into that corner would be taken for the ground.
  const pixels::Rgb ground = pixels::AtCanvas(picture, r.x + 1, r.y + 1);
  return pixels::InkIn(picture, path,
                       [&](pixels::Rgb c) {
                         // Adds up the three channel differences: on a white ground a grey of 190
                         // gives 3 * 65 = 195 and counts, a grey of 200 gives 165 and does not.
                         return std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 180;
                       })
      .count;
}

bool StampRed(pixels::Rgb c) { return c.r > 200 && c.g < 100 && c.b < 100; }

using HomeRewardsRender = RenderedGame<HomeRewardsFixture>;

}  // namespace

TEST_F(HomeRewardsRender, TheLoginBonusPopupDrawsItsTextsAndTheStampsOfTheDaysReached) {
  // A stored count of 2 makes this launch the third day, so stamps 1 to 3 are expected.
  SaveRecord([](PlayerDataEntity& r) { r.ContinuousLoginCount = 2; });
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5)));
  engine::Engine::StepSeconds(1);
  const desktop::Picture announced = Draw("login-bonus-announcement");
  EXPECT_GT(StrokesIn(announced, std::string(kOverlay) + "/Title"), 400);
  EXPECT_GT(StrokesIn(announced, std::string(kOverlay) + "/ItemName"), 400);

  // The announcement covers the popup, so it has to go before the popup's own texts and stamps can
  // be measured.
  DismissAnnouncements();
  const desktop::Picture picture = Draw("login-bonus");
  for (const char* part : {"Title", "Rewards", "Progress", "Close/Label"})
    EXPECT_GT(StrokesIn(picture, std::string(kBonus) + part), 300) << part;
  for (int day = 1; day <= 5; ++day) {
    const std::string slot = std::string(kBonus) + "Days/Day" + std::to_string(day);
    EXPECT_GT(StrokesIn(picture, slot + "/Label"), 100) << "day " << day;
    const int red = pixels::InkIn(picture, slot + "/Stamp", StampRed).count;
    if (day <= 3)
      EXPECT_GT(red, 1500) << "day " << day << " is stamped";
    else
      EXPECT_LT(red, 600) << "day " << day << " is not stamped yet";
  }
}

TEST_F(HomeRewardsRender, TheAnnouncementIsAnOpaqueCardThatHidesThePopupBeneathIt) {
  SaveRecord([](PlayerDataEntity& r) { r.ContinuousLoginCount = 2; });
  ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5)));
  engine::Engine::StepSeconds(1);
  ASSERT_TRUE(ui::driver::IsShown("PopupLoginBonus"));
  const desktop::Picture over = Draw("item-effect-over-popup");
  ui::driver::Find("PopupLoginBonus")->SetActive(false);
  const desktop::Picture alone = Draw("item-effect-alone");

  // Every pixel from the title down to the item's name is the same whether that popup is there
  // or not: nothing of it shows through.
  const auto bounds = [](const char* part) {
    return ui::RectOf(ui::driver::Find(std::string(kOverlay) + "/" + part))->CanvasBounds();
  };
  const ui::Rect title = bounds("Title"), name = bounds("ItemName");
  // Spans from the name's lower edge to the title's upper edge: with the name at 700 and a title
  // at 1200 that is 100 high, the height is 600.
  const ui::Rect content{title.x, name.y, title.width, title.y + title.height - name.y};
  int differing = 0;
  const int x0 = static_cast<int>(content.x), x1 = static_cast<int>(content.x + content.width);
  // Turns canvas y into picture rows, which count from the top: that same rect covers rows 620 up
  // to, but not including, 1220.
  const int y0 = static_cast<int>(1920 - content.y - content.height), y1 = static_cast<int>(1920 - content.y);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) differing += over.At(x, y) != alone.At(x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0);
  // Two blank pictures would also be equal, so the texts must be seen as well.
  EXPECT_GT(StrokesIn(over, std::string(kOverlay) + "/Title"), 400);
  EXPECT_GT(StrokesIn(over, std::string(kOverlay) + "/ItemName"), 400);
}

TEST_F(HomeRewardsRender, TheTreasureChestIsDrawnWithItsLabelReadyAndCooling) {
  for (const bool cooling : {false, true}) {
    SCOPED_TRACE(cooling ? "cooling" : "ready");
    SaveRecord([cooling](PlayerDataEntity& r) {
      r.LastLoginDate = "2026/03/05";
      // Collected at 11:30 and launched at 12:00, the chest has just under 30 minutes left, hence
      // the "あと29分" prefix below.
      if (cooling) r.TreasureBonusGetTime = Local(2026, 3, 5, 11, 30);
    });
    ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5, 12)));
    const desktop::Picture picture = Draw(cooling ? "home-treasure-cooling" : "home-treasure");
    EXPECT_EQ(ui::driver::TextOf(kChestLabel).rfind(cooling ? "あと29分" : "宝箱", 0), 0u);
    EXPECT_GT(StrokesIn(picture, kChestLabel), 150);
    // Cooling, the chest is drawn with the disabled button's faded tint.
    const int wood = pixels::InkIn(picture, kChest, [](pixels::Rgb c) {
                       return c.r > 150 && c.g > 90 && c.g < 150 && c.b < 80;
                     }).count;
    // The faded colour has green near 170 and blue near 135, outside the wood's limits of 150 and
    // 80, so a pixel cannot count as both.
    const int faded = pixels::InkIn(picture, kChest, [](pixels::Rgb c) {
                        return pixels::Near(c, {200, 170, 135}, 12);
                      }).count;
    EXPECT_GT(cooling ? faded : wood, 5000) << "the chest's picture";
    EXPECT_EQ(cooling ? wood : faded, 0);
  }
}
