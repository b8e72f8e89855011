/*
 * Checks that pressing a button with an SNSButton on it leads to the header's screenshot being
 * shared. The fixture replaces the device's screen capturer and share sheet, so a press runs
 * through the header to a small fake image file, whose path ends up in shared_.
 */
#include "frame/widgets/sns_button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/driver.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "platform/device/device.h"
#include "player/player_core.h"
#include "support/game_fixture.h"

using engine::Engine;

namespace {

// The header with a screen capturer and a share sheet that record what they get.
class SNSButtonShare : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // std::ofstream creates no missing folders, and the capturer below reports success without
    // checking its write.
    std::filesystem::create_directories(dataFolder_);
    platform::device::SetScreenCapturer([](const std::filesystem::path& file) {
      std::ofstream(file) << "png";
      return true;
    });
    platform::device::SetShareSheet(
        [this](const std::string&, const std::filesystem::path& image) { shared_.push_back(image.string()); });
    CreatePlayerHeader();
  }
  void TearDown() override {
    platform::device::SetScreenCapturer({});
    // The share sheet's function holds this fixture's address, so it is removed before the fixture
    // is destroyed.
    platform::device::SetShareSheet({});
    GameFixture::TearDown();
  }

  std::vector<std::string> shared_;
};

}  // namespace

TEST_F(SNSButtonShare, APressStartsTheHeadersScreenshotShare) {
  auto button = ui::CreateUiObject("Share", ui::CreateCanvas("Canvas"));
  ui::RectOf(button)->Place({0.5f, 0.5f}, {300, 120});
  button->AddComponent<ui::Image>();
  button->AddComponent<ui::Button>();
  auto share = button->AddComponent<SNSButton>();
  Engine::Step();
  // The component has found the Button on its own object by the first step, without being given
  // it.
  EXPECT_EQ(share->_targetbutton, button->GetComponent<ui::Button>());

  ASSERT_TRUE(ui::driver::Press("Canvas/Share"));
  // Leaves time for the capture and the hand-over to the share sheet, which follow the press.
  Engine::StepSeconds(1);
  EXPECT_EQ(shared_, (std::vector<std::string>{PlayerCore::ScreenShotPath()}));
}
