/*
 * Saves the screen as a time-stamped picture in a folder beside the app's data. The folder is made
 * first, and a failure there is logged and ends the attempt.
 */
#include "frame/widgets/screenshot.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "base/log/log.h"
#include "base/time/date_time.h"
#include "platform/device/device.h"

namespace {

// "yyyyMMddHHmmss.png" of the local time now.
std::string FileName() {
  const auto now = base::DateTime::Now();
  char name[96];
  std::snprintf(name, sizeof name, "%04d%02d%02d%02d%02d%02d.png", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  return name;
}

}  // namespace

std::filesystem::path Screenshot::Folder() {
  auto data = platform::device::PersistentDataPath();
  // "/app/files/" has "/app/files" as its parent, so without this step the pictures would land
  // inside the data folder; now both spellings give "/app/Screenshots".
  if (!data.has_filename()) data = data.parent_path();  // a trailing separator
  return data.parent_path() / "Screenshots";
}

void Screenshot::TakeScreenshot() {
  const auto folder = Folder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    base::log::Warning("[Screenshot] " + folder.string() + ": " + error.message());
    return;
  }
  const auto file = folder / FileName();
  // The callback holds its own copy of the path, so it does not depend on this method still
  // running.
  platform::device::CaptureScreen(file, [file](bool captured) {
    if (captured) base::log::Info("Saved screenshot: " + file.string());
  });
}
