#pragma once

#include <filesystem>

// A developer's screen capture.
class Screenshot {
 public:
  Screenshot() = delete;

  // Captures the screen into "Screenshots/<yyyyMMddHHmmss>.png" (local time) beside the data
  // folder, making the folder when missing; logs "Saved screenshot: " and the file's path once
  // it is written.
  static void TakeScreenshot();
  // Where TakeScreenshot writes.
  static std::filesystem::path Folder();
};
