#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/renderer.h"
#include "desktop/sdl_handles.h"

namespace desktop {

// A drawn frame's pixels, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB

  std::uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
  // Written as 24-bit RGB; the alpha channel is dropped.
  bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;
};

// The renderer drawing into a software surface: no window and no display needed.
class Offscreen {
 public:
  // A target of `width` x `height` pixels (at least 1 each); Ready() tells whether it was made.
  Offscreen(int width = 1080, int height = 1920);
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;
  ~Offscreen() = default;

  bool Ready() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }
  // Draws the loaded scenes' UI as it stands now.
  void Draw();
  // Draws again only what changed since the last draw (the surface keeps the rest); false,
  // with nothing drawn, when nothing did.
  bool DrawChanges();
  Picture Read() const;
  // How many graphics the last Draw() drew.
  int DrawnGraphics() const { return renderer_ ? renderer_->DrawnGraphics() : 0; }
  // The renderer drawing it; nullptr when not Ready().
  Renderer* GetRenderer() { return renderer_.get(); }

 private:
  // Declared in this order so that the renderer's textures go before their target.
  SurfacePtr surface_;
  RendererPtr target_;
  std::unique_ptr<Renderer> renderer_;
  std::string error_;
};

// Draws the current UI at `width` x `height` and returns its pixels; nullopt (with `error`
// set) when no target can be made.
std::optional<Picture> Capture(int width = 1080, int height = 1920, std::string* error = nullptr);
// The same, written as a PNG file; false with `error` set when drawing or writing fails.
bool CaptureToPng(const std::filesystem::path& path, int width = 1080, int height = 1920, std::string* error = nullptr);

}  // namespace desktop
