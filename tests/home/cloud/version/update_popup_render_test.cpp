/*
 * Writes an update row into the back-end's database, boots the game and measures the update notice
 * in the drawn picture. The row must exist before the boot, because the check made at launch reads
 * it; flushing the client and stepping one second then bring the popup up.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/ui/driver.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "platform/backend/settings.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "support/boot_fixture.h"
#include "support/desktop_fixture.h"
#include "tools/backend_admin/admin_command.h"

namespace {

using pixels::DarkInk;

using UpdatePopupRender = RenderedGame<BootFixture>;

}  // namespace

TEST_F(UpdatePopupRender, TheUpdateNoticeDrawsBothLinesInsideThePanelAboveItsOkButton) {
  std::ostringstream out, err;
  ASSERT_EQ(backend_admin::RunAdminCommand(
                {"--db", platform::backend::DatabasePath().string(), "row-set", "UPDATEINFO", "new", "01_DEVICETYPE",
                 "text", "Android", "02_BUILDNUMBER", "double", "99.5", "03_STORELINK", "text", "store"},
                out, err),
            0)
      << err.str();
  Boot();
  ASSERT_TRUE(platform::mobile_backend::Client().Flush());
  engine::Engine::StepSeconds(1);
  ASSERT_TRUE(ui::driver::IsShown("PopupMessage"));
  const desktop::Picture picture = Draw("update-popup");

  const ui::Rect panel = ui::RectOf(ui::driver::Find("PopupMessage/Panel"))->CanvasBounds();
  const ui::Rect ok = ui::RectOf(ui::driver::Find("PopupMessage/Panel/Ok"))->CanvasBounds();
  const auto message = DarkInk(picture, "PopupMessage/Panel/Message");
  EXPECT_GT(message.count, 4000) << "two lines of Japanese";
  const int fontSize = ui::driver::Find("PopupMessage/Panel/Message")->GetComponent<ui::Text>()->fontSize;
  EXPECT_GT(message.Height(), 1.5 * fontSize) << "the line break gives a second line";
  // With a font size of 40 the ink must be taller than 60 and shorter than 104, which leaves room
  // for two lines but not for a wrapped third.
  EXPECT_LT(message.Height(), 2.6 * fontSize) << "neither line wraps";
  EXPECT_GE(message.left, panel.x);
  EXPECT_LE(message.right, panel.x + panel.width);
  // y grows upwards, so this strip runs from the panel's bottom edge to the button's top. A panel
  // at 100 with a button at 140 that is 80 high gives a strip 120 high.
  const ui::Rect belowOkTop{panel.x, panel.y, panel.width, ok.y + ok.height - panel.y};
  EXPECT_EQ(DarkInk(picture, belowOkTop).count, 0) << "the text stays above the OK button";
}
