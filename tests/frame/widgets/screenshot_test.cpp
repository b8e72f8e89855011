/*
 * Checks where a screenshot is stored, how it is named and what is logged, using a fake capturer
 * in place of the device's. The capturer is global, so TearDown removes it; the failure test
 * relies on none being set.
 */
#include "frame/widgets/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/paths/data_folder.h"
#include "base/time/wall_clock.h"
#include "platform/device/device.h"
#include "support/frame_fixture.h"

namespace {

// A data folder one level down in the test's folder, so "Screenshots" lands beside it.
class ScreenshotTool : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    base::paths::SetDataFolder(dataFolder_ / "data");
  }
  void TearDown() override {
    platform::device::SetScreenCapturer(nullptr);
    FrameFixture::TearDown();
  }
};

}  // namespace

TEST_F(ScreenshotTool, CapturesIntoAFileNamedByTheLocalTimeBesideTheDataFolder) {
  // The offset is in minutes, so 05:07:09 UTC becomes 14:07:09 local time, the 140709 that ends
  // the expected file name. Single digits are padded with zeros.
  base::WallClock::SetTimeZone(base::TimeZone::Fixed(9 * 60));
  base::WallClock::SetUtcNow(*base::DateTime::FromParts(2026, 3, 5, 5, 7, 9, 0, base::DateTimeKind::Utc));
  platform::device::SetScreenCapturer([](const std::filesystem::path& file) {
    std::ofstream(file) << "png";
    return true;
  });
  Screenshot::TakeScreenshot();
  const auto file = dataFolder_ / "Screenshots" / "20260305140709.png";
  EXPECT_EQ(Screenshot::Folder(), dataFolder_ / "Screenshots");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(base::log::Contains("Saved screenshot: " + file.string(), base::log::Level::Info));
}

TEST_F(ScreenshotTool, AFailedCaptureSavesNothingAndDoesNotClaimIt) {
  Screenshot::TakeScreenshot();  // no capturer on this machine
  // The folder is made even when the capture fails; only the file and the log line depend on
  // success.
  EXPECT_TRUE(std::filesystem::is_directory(dataFolder_ / "Screenshots"));
  EXPECT_TRUE(std::filesystem::is_empty(dataFolder_ / "Screenshots"));
  EXPECT_FALSE(base::log::Contains("Saved screenshot: "));
}
