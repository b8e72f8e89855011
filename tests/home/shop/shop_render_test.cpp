/*
 * Renders the shop and checks that its texts and pictures really reach the drawn image. The tests
 * enter the shop with a chosen purse, drive it through the UI driver, let frames run, take a
 * picture and count strokes or red pixels inside an object's rect. The counts are lower bounds, so
 * small drawing differences pass while a text that is not drawn fails. A picture shows one moment,
 * so a new one is taken after the screen has changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "engine/ui/rect_transform.h"
#include "support/desktop_fixture.h"
#include "support/shop_fixture.h"

namespace {

using pixels::StrokesIn;

using ShopRender = RenderedGame<ShopFixture>;

// Pixels of the picture's red heart inside the object's rect.
int HeartPixels(const desktop::Picture& picture, const std::string& path) {
  // Red must exceed 200 while green stays below 90 and blue below 110, so white (255, 255, 255)
  // and dark text are not counted.
  return pixels::InkIn(picture, path, [](pixels::Rgb c) { return c.r > 200 && c.g < 90 && c.b < 110; }).count;
}

}  // namespace

TEST_F(ShopRender, TheItemListAndTheBuyWindowDrawTheirTexts) {
  // The ad block is already owned here, because the Owned mark checked below belongs to a bought
  // item.
  ASSERT_NO_FATAL_FAILURE(EnterShop({.free = 60, .adBlock = true}));
  engine::Engine::StepSeconds(0.5);
  const desktop::Picture list = Draw("shop");
  EXPECT_GT(StrokesIn(list, "Canvas/Title"), 800) << "ショップ";
  EXPECT_GT(StrokesIn(list, "Canvas/Guide"), 400);
  for (const char* entry : {"LifeItem", "PaperItem", "SpecialPlanItem", "AdBlockItem"}) {
    SCOPED_TRACE(entry);
    EXPECT_GT(StrokesIn(list, std::string("Canvas/Items/") + entry + "/Label"), 300);
    EXPECT_GT(StrokesIn(list, std::string("Canvas/Items/") + entry + "/Detail"), 300);
  }
  EXPECT_GT(StrokesIn(list, "Canvas/Items/AdBlockItem/Owned"), 200) << "購入済み";
  EXPECT_GT(HeartPixels(list, "Canvas/Items/LifeItem/Icon"), 3000);

  ASSERT_TRUE(ui::driver::Press("Canvas/Items/LifeItem"));
  engine::Engine::StepSeconds(0.5);
  const desktop::Picture window = Draw("shop-buy-window");
  EXPECT_GT(StrokesIn(window, std::string(kWindow) + "ItemText"), 500);
  for (int button = 1; button <= 3; ++button)
    EXPECT_GT(StrokesIn(window, std::string(kWindow) + "BuyButton" + std::to_string(button) + "/Label"), 400)
        << "button " << button;
  EXPECT_GT(HeartPixels(window, std::string(kWindow) + "ItemImage"), 8000);
}

TEST_F(ShopRender, ThePlansQuestionDrawsWholeAboveItsTwoButtons) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.free = 200}));
  ASSERT_TRUE(ui::driver::Press("Canvas/Items/SpecialPlanItem"));
  engine::Engine::Step();
  ASSERT_TRUE(ui::driver::Press(std::string(kWindow) + "BuyButton1"));
  ASSERT_TRUE(StepUntilShown("PopupMessage/Panel/SecondButton"));
  engine::Engine::StepSeconds(0.5);
  const desktop::Picture question = Draw("shop-plan-question");
  EXPECT_GT(StrokesIn(question, "PopupMessage/Panel/Message"), 4000);
  // All nine lines, from the price to the question, and none of them behind the OK button.
  const pixels::Ink lines = pixels::DarkInk(question, "PopupMessage/Panel/Message");
  // A few dense lines could reach the stroke count alone; the height shows that the text also
  // spreads downwards.
  EXPECT_GT(lines.Height(), 500);
  const ui::Rect message = ui::RectOf(ui::driver::Find("PopupMessage/Panel/Message"))->CanvasBounds();
  const ui::Rect ok = ui::RectOf(ui::driver::Find("PopupMessage/Panel/Ok"))->CanvasBounds();
  // y grows upwards: message.y is the text's lower edge, ok.y + ok.height the button's upper edge,
  // and equal values touch without overlapping.
  EXPECT_GE(message.y, ok.y + ok.height);
  EXPECT_GT(StrokesIn(question, "PopupMessage/Panel/Ok/Label"), 300) << "交換する";
  EXPECT_GT(StrokesIn(question, "PopupMessage/Panel/SecondButton/Label"), 300) << "キャンセル";
}
