/*
 * Draws scaled copies by stretching a source rectangle once and then copying the result unscaled.
 * Stretches() decides which copies qualify, and both Copy() and Keep() ask it, so they agree.
 * Entries are keyed by texture, source rectangle and destination size but not position, so copies
 * at different places share one. Use marks an entry, and DropUnused() ends each round by freeing
 * the unmarked.
 */
#include "desktop/stretched_copies.h"

namespace desktop {

std::optional<SDL_Rect> StretchedCopies::Stretches(const SDL_Surface& picture, const SDL_Rect& source,
                                                   const SDL_FRect& destination, const SDL_Rect& clip) const {
  if (!pixels_ || picture.format->BytesPerPixel != 4) return std::nullopt;
  // Whole pixels, as the software renderer takes them.
  const SDL_Rect to{static_cast<int>(destination.x), static_cast<int>(destination.y), static_cast<int>(destination.w),
                    static_cast<int>(destination.h)};
  // The casts cut toward zero: a destination 0.6 wide becomes 0 and is refused. A copy at its
  // source's size needs no stretching.
  if (to.w <= 0 || to.h <= 0 || (to.w == source.w && to.h == source.h)) return std::nullopt;
  const bool insideTarget = to.x >= 0 && to.y >= 0 && to.x + to.w <= pixels_->w && to.y + to.h <= pixels_->h;
  SDL_Rect uncut;
  // Inside the target the clip must hold the whole copy: with x 10 and width 20, a clip ending at
  // 25 leaves 15, so it is refused.
  if (insideTarget && !(SDL_IntersectRect(&to, &clip, &uncut) && SDL_RectEquals(&uncut, &to))) return std::nullopt;
  return to;
}

bool StretchedCopies::Keep(SDL_Texture* texture, SDL_Surface& picture, const SDL_Rect& source,
                           const SDL_FRect& destination, const SDL_Rect& clip) {
  const std::optional<SDL_Rect> to = Stretches(picture, source, destination, clip);
  if (!to) return false;
  // Looks up without inserting; the result is true even when no picture has been made yet.
  if (auto it = stretched_.find({texture, source.x, source.y, source.w, source.h, to->w, to->h});
      it != stretched_.end())
    it->second.used = true;
  return true;
}

bool StretchedCopies::Copy(SDL_Texture* texture, SDL_Surface& picture, const SDL_Rect& source,
                           const SDL_FRect& destination, const SDL_Rect& clip) {
  const std::optional<SDL_Rect> stretches = Stretches(picture, source, destination, clip);
  if (!stretches) return false;
  const SDL_Rect& to = *stretches;
  Stretched& stretched = stretched_[{texture, source.x, source.y, source.w, source.h, to.w, to.h}];
  stretched.used = true;
  if (!stretched.texture) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, picture.format->format));
    if (!surface || SDL_SoftStretchLinear(&picture, &source, surface.get(), nullptr) != 0) return false;
    stretched.texture.reset(SDL_CreateTextureFromSurface(target_, surface.get()));
    if (!stretched.texture) return false;
  }
  // Read again on every copy, because one stretched picture serves copies with different tints.
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_SetTextureColorMod(stretched.texture.get(), r, g, b);
  SDL_SetTextureAlphaMod(stretched.texture.get(), a);
  SDL_SetTextureBlendMode(stretched.texture.get(), blend);
  return SDL_RenderCopy(target_, stretched.texture.get(), nullptr, &to) == 0;
}

const SDL_Surface* StretchedCopies::StretchedPicture(SDL_Texture* texture, SDL_Surface& picture, const SDL_Rect& source,
                                                     int width, int height) {
  // Shares its entry with Copy() at the same size; each fills its own member on first need.
  Stretched& stretched = stretched_[{texture, source.x, source.y, source.w, source.h, width, height}];
  stretched.used = true;
  if (!stretched.pixels) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture.format->format));
    if (!surface || SDL_SoftStretchLinear(&picture, &source, surface.get(), nullptr) != 0) return nullptr;
    stretched.pixels = std::move(surface);
  }
  return stretched.pixels.get();
}

void StretchedCopies::DropUnused() {
  std::erase_if(stretched_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [key, stretched] : stretched_) stretched.used = false;
}

}  // namespace desktop
