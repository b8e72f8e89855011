#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The phone's services as the desktop offers them: the app's version and data folder, links,
// the store page, the share sheet and screen capture. Main thread only.
namespace platform::device {

// The app's version: a plain decimal such as "1.2", set by the build (LEXIQUOR_APP_VERSION).
std::string AppVersion();
// Where the app keeps its files: the data folder.
std::filesystem::path PersistentDataPath();

// True for the links OpenURL opens: the schemes mailto, http and https (in any letter case),
// with no control characters.
bool IsOpenableUrl(std::string_view url);
// Opens `url` with the desktop's opener (xdg-open, started without a shell). Any other scheme
// is refused with a warning. False when refused or when the opener could not be started. The
// log names the scheme only: a mail link carries the player's customer code.
bool OpenURL(const std::string& url);
// Replaces the desktop's opener (tests record the links); an empty opener restores it.
using UrlOpener = std::function<bool(const std::string& url)>;
void SetUrlOpenerForTests(UrlOpener opener);

// This app's store page: the one set with SetStoreUrl, else $LEXIQUOR_STORE_URL; "" when
// neither is set.
std::string StoreUrl();
void SetStoreUrl(std::string url);
void ResetStoreUrl();
// Opens StoreUrl(); without one, only logs that no store page is set.
bool OpenStorePage();

// The native share sheet with a text and an image file. The desktop's sheet logs the text and
// tells where the image was saved, or that it was not; the front end or a test may put its own
// in place (an empty sheet restores the log).
using ShareSheet = std::function<void(const std::string& text, const std::filesystem::path& imagePath)>;
void Share(const std::string& text, const std::filesystem::path& imagePath);
void SetShareSheet(ShareSheet sheet);

// Writes a PNG of the screen to the given file; true when it did. The desktop front end
// installs it; an empty capturer removes it.
using ScreenCapturer = std::function<bool(const std::filesystem::path& pngFile)>;
void SetScreenCapturer(ScreenCapturer capturer);
// Captures the screen into `pngFile` and tells `onDone` whether it worked. Without a
// capturer it logs a warning and reports failure.
void CaptureScreen(const std::filesystem::path& pngFile, std::function<void(bool captured)> onDone);

}  // namespace platform::device
