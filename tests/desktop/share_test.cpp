/*
 * Runs the booted game with the desktop screen capturer installed, opens the rank popup from the
 * header, presses its share button and checks the PNG left in the data folder as well as the log
 * line naming it.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/log/log.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "desktop/screen_capturer.h"
#include "desktop/sdl_handles.h"
#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "platform/device/device.h"
#include "support/boot_fixture.h"

// The game at Home with the screen capture the executable installs.
class DesktopShare : public BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    desktop::InstallScreenCapturer();
    // A fatal assertion inside a helper only leaves that helper; the wrapper makes a failed boot
    // stop the set-up.
    ASSERT_NO_FATAL_FAILURE(BootToHome());
  }
  void TearDown() override {
    // An empty capturer takes the installed one out again, so it does not carry over to later
    // tests in the process.
    platform::device::SetScreenCapturer({});
    BootFixture::TearDown();
  }
};

TEST_F(DesktopShare, TheCertificatesShareWritesTheScreenAsAnRgbPngAndSaysWhereItIs) {
  SVC::PlayerData()->Main->Exp = 50;
  ASSERT_TRUE(ui::driver::Press("PlayerCore/Header/RankButton"));
  engine::Engine::StepFrames(2);
  ASSERT_TRUE(ui::driver::Press("PopupRank/Panel/ShareButton"));
  engine::Engine::StepSeconds(0.5);

  const auto file = platform::device::PersistentDataPath() / "ScreenShotSNSResult.png";
  desktop::SurfacePtr picture(IMG_Load(file.c_str()));
  ASSERT_TRUE(picture) << IMG_GetError();
  EXPECT_EQ(picture->w, 1080);
  EXPECT_EQ(picture->h, 1920);
  EXPECT_EQ(picture->format->BytesPerPixel, 3) << "24-bit RGB";
  EXPECT_EQ(picture->format->Amask, 0u) << "no alpha";
  EXPECT_TRUE(base::log::Contains("[Share] 画像を保存しました: " + file.string(), base::log::Level::Info));
}
