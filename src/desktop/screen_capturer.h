#pragma once

namespace desktop {

// Makes platform::device::CaptureScreen draw the UI as it stands offscreen, at the screen's
// pixel size (ui::Screen), and write it as a PNG. A failure is logged as a warning.
void InstallScreenCapturer();

}  // namespace desktop
