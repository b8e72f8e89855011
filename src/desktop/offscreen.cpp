/*
 * Draws the current UI into a surface in memory through SDL's software renderer and hands the
 * pixels out as a Picture or a PNG file. Capture makes a target, draws one frame and copies it
 * out. An Offscreen that is kept can be brought up to date with DrawChanges, which relies on its
 * surface still holding the frame before. When no target can be made there is no renderer, and
 * both drawing methods then do nothing.
 */
#include "desktop/offscreen.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace desktop {

bool Picture::SavePng(const std::filesystem::path& path, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // A wrong pixel count would make the row copies below read outside `argb`.
  if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height)
    return fail("the picture is empty");
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return fail(SDL_GetError());
  // Copied row by row because SDL may pad a surface's rows: `pitch` can be more than width * 4.
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch, argb.data() + static_cast<size_t>(y) * width,
                static_cast<size_t>(width) * 4);
  // The frame is opaque: written as 24-bit RGB without alpha.
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) return fail(SDL_GetError());
  if (IMG_SavePNG(rgb.get(), path.c_str()) != 0) return fail("cannot write " + path.string() + ": " + IMG_GetError());
  return true;
}

Offscreen::Offscreen(int width, int height) {
  surface_.reset(
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888));
  if (surface_) target_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!target_) {
    // Covers a failed surface too: no renderer is then tried, so SDL's error still tells about the
    // surface.
    error_ = std::string("no drawing target: ") + SDL_GetError();
    return;
  }
  renderer_ = std::make_unique<Renderer>(target_.get(), surface_.get());
}

void Offscreen::Draw() {
  if (!renderer_) return;
  renderer_->DrawFrame(Viewport::Fit(surface_->w, surface_->h));
  SDL_RenderPresent(target_.get());
}

bool Offscreen::DrawChanges() {
  if (!renderer_ || !renderer_->DrawFrameIfChanged(Viewport::Fit(surface_->w, surface_->h))) return false;
  SDL_RenderPresent(target_.get());
  return true;
}

Picture Offscreen::Read() const {
  Picture picture;
  if (!surface_) return picture;
  picture.width = surface_->w;
  picture.height = surface_->h;
  picture.argb.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(picture.argb.data() + static_cast<size_t>(y) * picture.width,
                static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch,
                static_cast<size_t>(picture.width) * 4);
  return picture;
}

std::optional<Picture> Capture(int width, int height, std::string* error) {
  Offscreen offscreen(width, height);
  if (!offscreen.Ready()) {
    if (error) *error = offscreen.Error();
    return std::nullopt;
  }
  offscreen.Draw();
  return offscreen.Read();
}

bool CaptureToPng(const std::filesystem::path& path, int width, int height, std::string* error) {
  auto picture = Capture(width, height, error);
  // A failed Capture has already set `error`, and SavePng is then skipped.
  return picture && picture->SavePng(path, error);
}

}  // namespace desktop
