/*
 * Switches a window through its toggle button and by direct calls, and checks when it is visible
 * and when its stored action runs. The action runs once, as the window is shown, and not when it
 * is hidden. Hiding everything leaves the switch state as it was, so visibility and state can
 * differ for one switch.
 */
#include "frame/widgets/debug_window.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/driver.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {

// A transfer screen with its manual-input window and the toggle that opens it.
class DebugWindowTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto canvas = ui::CreateCanvas("Canvas");
    window_ = ui::CreateUiObject("Window", canvas);
    auto toggle = ui::CreateUiObject("Toggle", canvas);
    ui::RectOf(toggle)->Place({0.5f, 0.1f}, {300, 120});
    toggle->AddComponent<ui::Image>();
    toggle->AddComponent<ui::Button>();
    debug_ = AttachDebugWindow(canvas, window_, toggle);
  }

  bool Shown() const { return window_->ActiveInHierarchy(); }
  bool Toggle() { return ui::driver::Press("Canvas/Toggle"); }

  engine::Ref<engine::GameObject> window_;
  engine::Ref<DebugWindow> debug_;
};

using DebugWindowToggle = DebugWindowTest;

}  // namespace

TEST_F(DebugWindowToggle, StartsHiddenAndTheToggleSwitchesItRunningAStoredActionOnceAtTheNextShowing) {
  EXPECT_FALSE(Shown());
  int runs = 0;
  // Despite its name, the action waits for the next showing: the first press opens the window and
  // takes runs to 1.
  debug_->SetCloseAction([&] { ++runs; });
  ASSERT_TRUE(Toggle());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(runs, 1);
  ASSERT_TRUE(Toggle());
  EXPECT_FALSE(Shown());
  ASSERT_TRUE(Toggle());
  EXPECT_EQ(runs, 1) << "the action ran once";

  int second = 0;
  debug_->SetCloseAction([&] { runs += 10; });
  debug_->SetCloseAction([&] { ++second; });
  // The window is open after the third press, so this call hides it and the next one shows it and
  // runs the action. Had the replaced action run, runs would be 11.
  debug_->SwitchWindow();
  debug_->SwitchWindow();
  EXPECT_EQ(runs, 1) << "a later action replaces the earlier one";
  EXPECT_EQ(second, 1);
}

TEST_F(DebugWindowToggle, AfterAllDeleateTheFirstSwitchLeavesItHiddenAndTheSecondShowsIt) {
  // Opens the window first, so that there is something for AllDeleate to hide.
  debug_->SwitchWindow();
  debug_->AllDeleate();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(ui::driver::IsShown("Canvas/Toggle"));
  // The flag still says shown although the window is gone, so the next switch counts as hiding and
  // only the one after it brings the window back.
  EXPECT_TRUE(debug_->m_IsDebug);
  debug_->SwitchWindow();
  EXPECT_FALSE(Shown());
  debug_->SwitchWindow();
  EXPECT_TRUE(Shown());
}
