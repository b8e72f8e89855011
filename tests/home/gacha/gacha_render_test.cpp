/*
 * Opens the Gacha scene from Home and measures drawn strokes, first on the scene's own labels and
 * then in the messages of two of its buttons. Each message is closed again before the next button
 * is pressed, so the order within the loop matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "engine/ui/rect_transform.h"
#include "support/boot_fixture.h"
#include "support/desktop_fixture.h"

namespace {

using pixels::StrokesIn;

using GachaRender = RenderedGame<BootFixture>;

// Dark (text) pixels of the message popup's panel from the top of its OK button down.
int DarkInkFromOkDown(const desktop::Picture& picture) {
  // Both rectangles are in canvas units with y growing upwards, so the strip starts at the panel's
  // lower edge. For a panel at 200 and a button at 230 with height 90, it is 120 high.
  const ui::Rect panel = ui::RectOf(ui::driver::Find("PopupMessage/Panel"))->CanvasBounds();
  const ui::Rect ok = ui::RectOf(ui::driver::Find("PopupMessage/Panel/Ok"))->CanvasBounds();
  return pixels::DarkInk(picture, ui::Rect{panel.x, panel.y, panel.width, ok.y + ok.height - panel.y}).count;
}

}  // namespace

TEST_F(GachaRender, TheButtonsAndTheMessagesDrawTheirTexts) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  ASSERT_TRUE(ui::driver::Press("Canvas/GachaButton"));
  ASSERT_TRUE(StepUntilScene("Gacha"));
  const desktop::Picture scene = Draw("gacha");
  for (const char* path : {"Canvas/Title", "Canvas/Guide", "Canvas/DrawOnceButton/Label", "Canvas/DrawTenButton/Label",
                           "Canvas/RatesButton/Label"})
    EXPECT_GT(StrokesIn(scene, path), 300) << path;

  for (const char* button : {"DrawTenButton", "RatesButton"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(ui::driver::Press(std::string("Canvas/") + button));
    engine::Engine::StepSeconds(1);
    const desktop::Picture message = Draw(std::string("gacha-") + button);
    // This minimum keeps the next check meaningful, since a message that was not drawn at all
    // would also leave the strip below it empty.
    EXPECT_GT(StrokesIn(message, "PopupMessage/Panel/Message"), 2000);
    EXPECT_EQ(DarkInkFromOkDown(message), 0) << "the text stays above the OK button";
    ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
    engine::Engine::StepSeconds(1);
  }
}
