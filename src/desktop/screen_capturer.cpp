/*
 * Hands the device layer a callback that captures the UI into a PNG; the screen size is read at
 * each capture, not at installation.
 */
#include "desktop/screen_capturer.h"

#include <string>

#include "base/log/log.h"
#include "desktop/offscreen.h"
#include "engine/ui/screen.h"
#include "platform/device/device.h"

namespace desktop {

void InstallScreenCapturer() {
  platform::device::SetScreenCapturer([](const std::filesystem::path& pngFile) {
    std::string error;
    if (CaptureToPng(pngFile, ui::Screen::Width(), ui::Screen::Height(), &error)) return true;
    base::log::Warning("[Screenshot] " + error);
    return false;
  });
}

}  // namespace desktop
