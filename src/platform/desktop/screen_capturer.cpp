/*
 * Connects the device layer's screen capture to the offscreen PNG writer, reading the screen's
 * size at each capture and logging the writer's error when it fails.
 */
#include "platform/desktop/screen_capturer.h"

#include <string>

#include "platform/desktop/offscreen.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/ui/screen.h"

namespace desktop {

void InstallScreenCapturer() {
  platform::device::SetScreenCapturer([](const std::filesystem::path& pngFile) {
    std::string error;
    if (CaptureToPng(pngFile, ui::Screen::Width(), ui::Screen::Height(), &error)) return true;
    platform::log::Warning("[Screenshot] " + error);
    return false;
  });
}

}  // namespace desktop
