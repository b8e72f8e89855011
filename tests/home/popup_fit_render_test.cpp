/*
 * Draws windows from three screens and checks on the picture that the coloured frame follows the
 * parts on show. The tests open a window in its short state, measure it, then bring up a longer
 * state and measure again. ExpectFrameHugs takes the frame's extent from pixels through DrawnPanel
 * and the parts' boxes from their canvas bounds, so a frame that is laid out right but drawn at
 * another size still fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "engine/ui/rect_transform.h"
#include "support/desktop_fixture.h"
#include "support/exam_fixture.h"
#include "support/home_fixture.h"
#include "support/shop_fixture.h"

namespace {

using ui::driver::Press;

// The most empty space a popup keeps between two of the parts it shows, or below the lowest.
constexpr float kMostSpace = 140;

// The rows (canvas y, bottom and top) that the panel's colour covers in the column just inside
// the panel's left edge: the frame as drawn.
struct Span {
  float bottom = 0, top = 0;
};

// Scans one pixel column, 8 in from the panel's left edge, and keeps the first and last row in the
// panel's colour. Picture rows count down from the top while canvas y counts up from the bottom of
// 1920, so rows 400 to 1499 give bottom 420 and top 1520. With no match both rows stay -1 and the
// span becomes 1920 to 1921, which fails the bottom check for a part on the canvas.
Span DrawnPanel(const desktop::Picture& picture, const std::string& panel) {
  const ui::Rect r = ui::RectOf(ui::driver::Find(panel))->CanvasBounds();
  const int x = static_cast<int>(r.x) + 8;
  int first = -1, last = -1;
  for (int y = 0; y < picture.height; ++y)
    if (pixels::Near(pixels::At(picture, x, y), {252, 249, 242}, 3)) {
      if (first < 0) first = y;
      last = y;
    }
  return {static_cast<float>(1920 - last - 1), static_cast<float>(1920 - first)};
}

// The drawn frame holds every shown part, top to bottom, with no wide empty band between two
// of them or below the last.
void ExpectFrameHugs(const desktop::Picture& picture, const std::string& panel, const std::vector<std::string>& parts) {
  const Span drawn = DrawnPanel(picture, panel);
  std::vector<ui::Rect> boxes;
  for (const auto& part : parts) {
    std::string path = panel;
    path.append("/").append(part);
    EXPECT_TRUE(ui::driver::IsShown(path)) << path;
    boxes.push_back(ui::RectOf(ui::driver::Find(path))->CanvasBounds());
    EXPECT_GE(boxes.back().y, drawn.bottom) << part << " is inside the frame";
    EXPECT_LE(boxes.back().y + boxes.back().height, drawn.top) << part << " is inside the frame";
  }
  // Relies on the parts being listed from top to bottom: an upper part whose lower edge is at 900
  // over one whose top is at 780 leaves 120, within the limit. Overlapping parts give a negative
  // gap, which passes.
  for (size_t i = 1; i < boxes.size(); ++i)
    EXPECT_LE(boxes[i - 1].y - (boxes[i].y + boxes[i].height), kMostSpace) << parts[i - 1] << " / " << parts[i];
  EXPECT_LE(boxes.back().y - drawn.bottom, kMostSpace) << "below " << parts.back();
  EXPECT_GT(boxes.back().y - drawn.bottom, 20) << "a margin below " << parts.back();
}

using ExamConfirmRender = RenderedGame<ExamFixture>;
using ShopWindowRender = RenderedGame<ShopFixture>;
using TransferRender = RenderedGame<HomeFixture>;

}  // namespace

TEST_F(ExamConfirmRender, TheFrameShrinksToTheClosedBoostMenuAndGrowsWhenItOpens) {
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  engine::Engine::StepSeconds(0.5);
  // The menu has to start closed, or the short frame would not be the one measured.
  ASSERT_FALSE(ui::driver::IsShown("PopupExamComfirm/Panel/BoostMenu"));
  ExpectFrameHugs(Draw("exam-confirm"), "PopupExamComfirm/Panel", {"Rules", "BoostButton", "Ok"});

  ASSERT_TRUE(Press("PopupExamComfirm/Panel/BoostButton"));
  engine::Engine::StepFrames(2);
  ExpectFrameHugs(Draw("exam-confirm-boost-menu"), "PopupExamComfirm/Panel",
                  {"BoostButton", "BoostMenu/VideoBoostButton", "BoostMenu/PaperBoostButton", "Ok"});
}

TEST_F(ShopWindowRender, AOneButtonWindowEndsBelowItsButtonAndAThreeButtonOneBelowTheThird) {
  ASSERT_NO_FATAL_FAILURE(EnterShop({.free = 200}));
  ASSERT_TRUE(Press("Canvas/Items/SpecialPlanItem"));
  engine::Engine::StepFrames(2);
  ASSERT_FALSE(ui::driver::IsShown(std::string(kWindow) + "BuyButton2"));
  ExpectFrameHugs(Draw("shop-one-button"), "Canvas/BuyWindow/Panel", {"ItemText", "BuyButton1"});

  // The same window path is measured twice, so the one-button state is closed before LifeItem
  // opens the three-button one.
  ASSERT_TRUE(Press(std::string(kWindow) + "Close"));
  ASSERT_TRUE(Press("Canvas/Items/LifeItem"));
  engine::Engine::StepFrames(2);
  ExpectFrameHugs(Draw("shop-three-buttons"), "Canvas/BuyWindow/Panel",
                  {"ItemText", "BuyButton1", "BuyButton2", "BuyButton3"});
}

TEST_F(TransferRender, TheFrameEndsBelowTheReceiveButtonUntilTheEntryOpens) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  ASSERT_TRUE(Press("Canvas/OptionButton"));
  ASSERT_TRUE(PressWhenShown("PopupOption/Panel/TransferButton"));
  ASSERT_TRUE(StepUntilShown("DataMigration"));
  engine::Engine::StepFrames(2);
  ASSERT_FALSE(ui::driver::IsShown("DataMigration/Panel/ManualInput"));
  ExpectFrameHugs(Draw("transfer"), "DataMigration/Panel", {"IssueButton", "ReceiveHeading", "ReceiveButton"});

  ASSERT_TRUE(Press("DataMigration/Panel/ReceiveButton"));
  engine::Engine::StepFrames(2);
  ExpectFrameHugs(Draw("transfer-entry"), "DataMigration/Panel",
                  {"ReceiveButton", "ManualInput/IdField", "ManualInput/PasswordField", "ManualInput/TakeOverButton"});
}
