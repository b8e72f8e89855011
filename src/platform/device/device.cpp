/*
 * Answers the app's requests to the device from build settings, the environment and replaceable
 * hooks. The store URL override, share sheet and screen capturer live in function-local statics,
 * which setters fill and a global reset empties; StoreUrl, Share and CaptureScreen read them at
 * each call and have a fallback for when nothing is set.
 */
#include "platform/device/device.h"

#include <optional>
#include <system_error>

#include "base/environment/environment.h"
#include "base/log/log.h"
#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"

#ifndef LEXIQUOR_APP_VERSION
#error "LEXIQUOR_APP_VERSION must be defined by the build"
#endif

namespace platform::device {
namespace {

// Built on first use, so a setter called during another file's static initialisation still finds
// it ready.
std::optional<std::string>& StoreUrlOverride() {
  static std::optional<std::string> url;
  return url;
}

ShareSheet& InstalledShareSheet() {
  static ShareSheet sheet;
  return sheet;
}

ScreenCapturer& InstalledCapturer() {
  static ScreenCapturer capturer;
  return capturer;
}

}  // namespace

std::string AppVersion() { return LEXIQUOR_APP_VERSION; }

std::filesystem::path PersistentDataPath() { return base::paths::DataFolder(); }

std::string StoreUrl() {
  // An override set to "" still counts: it hides the environment variable, and OpenStorePage then
  // opens nothing.
  if (StoreUrlOverride()) return *StoreUrlOverride();
  return base::environment::Variable("LEXIQUOR_STORE_URL").value_or("");
}

void SetStoreUrl(std::string url) { StoreUrlOverride() = std::move(url); }

void ResetStoreUrl() { StoreUrlOverride().reset(); }

bool OpenStorePage() {
  const std::string url = StoreUrl();
  if (url.empty()) {
    base::log::Info("[Store] No store page is set (LEXIQUOR_STORE_URL); nothing to open");
    return false;
  }
  return OpenURL(url);
}

void Share(const std::string& text, const std::filesystem::path& imagePath) {
  if (const ShareSheet& sheet = InstalledShareSheet()) {
    sheet(text, imagePath);
    return;
  }
  base::log::Info("[Share] " + text);
  // With an error code, a path that cannot be examined counts as a missing image instead of
  // throwing out of Share.
  std::error_code ignored;
  if (std::filesystem::exists(imagePath, ignored))
    base::log::Info("[Share] 画像を保存しました: " + imagePath.string());
  else
    base::log::Warning("[Share] 画像を保存できませんでした: " + imagePath.string());
}

void SetShareSheet(ShareSheet sheet) { InstalledShareSheet() = std::move(sheet); }

void SetScreenCapturer(ScreenCapturer capturer) { InstalledCapturer() = std::move(capturer); }

// `onDone` runs before this returns, on failure as well as success, so a caller waiting for it is
// not left hanging. An empty callback is skipped.
void CaptureScreen(const std::filesystem::path& pngFile, std::function<void(bool captured)> onDone) {
  bool captured = false;
  if (const ScreenCapturer& capturer = InstalledCapturer()) {
    captured = capturer(pngFile);
    if (!captured) base::log::Warning("[Screenshot] The screen could not be captured to " + pngFile.string());
  } else {
    base::log::Warning("[Screenshot] No screen capturer is installed; " + pngFile.string() + " was not written");
  }
  if (onDone) onDone(captured);
}

}  // namespace platform::device

namespace {
// The empty functions bring back the logging share sheet and the "no capturer" failure.
const base::GlobalReset kReset{base::ResetPhase::State, [] {
                                 platform::device::ResetStoreUrl();
                                 platform::device::SetShareSheet({});
                                 platform::device::SetScreenCapturer({});
                               }};
}  // namespace
