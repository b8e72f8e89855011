/*
 * Blends translucent rectangles of one colour, either by arithmetic straight on the target's
 * pixels or by copying a tile texture through the renderer. Fill finds the colour's cached tile
 * and, the first time, tests whether the packed arithmetic matches an SDL blit; if so FillPixels
 * writes the pixels, otherwise FillTiles copies. DropUnused closes a round of use, so a colour
 * stays cached while it is filled between calls.
 */
#include "platform/desktop/translucent_fill.h"

#include <algorithm>
#include <cstring>

namespace desktop {
namespace {

constexpr int kTileSize = 256;

std::uint32_t Argb(SDL_Color c) {
  return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

SurfacePtr SolidSurface(int width, int height, SDL_Color color) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (surface) SDL_FillRect(surface.get(), nullptr, Argb(color));
  return surface;
}

// Each channel: the colour's share plus (under * underShare) >> 8, the channels of one or two
// pixels spread over 16-bit lanes that one multiply serves. `over` repeats per pixel.
template <class Pixels>
Pixels BlendPacked(Pixels under, Pixels over, Pixels underShare) {
  // A lane holds at most 255 * 255 = 65025, which fits 16 bits, so no product spills into its
  // neighbour. Under 200 with share 127 gives 25400 >> 8 = 99.
  constexpr Pixels kLanes = static_cast<Pixels>(0x00FF00FF00FF00FFull);
  const Pixels redBlue = (((under & kLanes) * underShare) >> 8) & kLanes;
  // Shifted down before the multiply, these products already have their high byte in the channel's
  // own place, so masking replaces the second shift.
  const Pixels alphaGreen = (((under >> 8) & kLanes) * underShare) & (kLanes << 8);
  return over + redBlue + alphaGreen;
}

}  // namespace

TranslucentFill::TranslucentFill(SDL_Renderer* target, SDL_Surface* pixels)
    : target_(target), pixels_(pixels && pixels->format->format == SDL_PIXELFORMAT_ARGB8888 ? pixels : nullptr) {}

TranslucentFill::Tile& TranslucentFill::TileOf(SDL_Color color) {
  Tile& tile = tiles_[Argb(color)];
  tile.used = true;
  return tile;
}

void TranslucentFill::Fill(const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color) {
  SDL_Rect shown;
  if (!SDL_IntersectRect(&area, &clip, &shown)) return;
  Tile& tile = TileOf(color);
  // Tested once per tile, as the test blits 256 pixels; a colour that was dropped and comes back
  // is tested again.
  if (pixels_ && !tile.checked) {
    tile.packed = BlendsPacked(tile, color);
    tile.checked = true;
  }
  if (tile.packed)
    FillPixels(tile, shown);
  else
    FillTiles(tile, area, color);
}

void TranslucentFill::FillTiles(Tile& tile, const SDL_Rect& area, SDL_Color color) {
  // Made only for colours that take this path. A failure leaves the texture null, so this fill
  // draws nothing and the next one tries again.
  if (!tile.texture) {
    SurfacePtr surface = SolidSurface(kTileSize, kTileSize, color);
    if (!surface) return;
    tile.texture.reset(SDL_CreateTextureFromSurface(target_, surface.get()));
    if (!tile.texture) return;
    SDL_SetTextureBlendMode(tile.texture.get(), SDL_BLENDMODE_BLEND);
  }
  // Unscaled copies: each pixel is blended once, whatever the tile it falls in.
  for (int y = area.y; y < area.y + area.h; y += kTileSize) {
    for (int x = area.x; x < area.x + area.w; x += kTileSize) {
      // The last column and row are cut to what is left: a width of 300 gives copies of 256 and
      // 44.
      const SDL_Rect to{x, y, std::min(kTileSize, area.x + area.w - x), std::min(kTileSize, area.y + area.h - y)};
      const SDL_Rect from{0, 0, to.w, to.h};
      SDL_RenderCopy(target_, tile.texture.get(), &from, &to);
    }
  }
}

bool TranslucentFill::BlendsPacked(Tile& tile, SDL_Color color) {
  const std::uint32_t a = color.a;
  tile.underShare = 255 - a;
  // The colour's share is fixed per tile: a channel of 200 at alpha 128 adds 200 * 128 >> 8 = 100.
  tile.over =
      (((255 * a) >> 8) << 24) | (((color.r * a) >> 8) << 16) | (((color.g * a) >> 8) << 8) | ((color.b * a) >> 8);
  // Every value under the colour, in every channel at once, blended by SDL as a copy would.
  SurfacePtr under(SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888));
  SurfacePtr over = SolidSurface(256, 1, color);
  if (!under || !over) return false;
  auto* row = static_cast<std::uint32_t*>(under->pixels);
  // Puts v in all four channels, so 0x80 becomes 0x80808080. The blit overwrites this row, which
  // is why the comparison rebuilds its input from v.
  for (std::uint32_t v = 0; v < 256; ++v) row[v] = v * 0x01010101u;
  SDL_SetSurfaceBlendMode(over.get(), SDL_BLENDMODE_BLEND);
  if (SDL_BlitSurface(over.get(), nullptr, under.get(), nullptr) != 0) return false;
  for (std::uint32_t v = 0; v < 256; ++v)
    if (row[v] != BlendPacked<std::uint32_t>(v * 0x01010101u, tile.over, tile.underShare)) return false;
  return true;
}

void TranslucentFill::FillPixels(const Tile& tile, const SDL_Rect& area) {
  SDL_Rect inside;
  const SDL_Rect whole{0, 0, pixels_->w, pixels_->h};
  if (!SDL_IntersectRect(&area, &whole, &inside)) return;
  SDL_RenderFlush(target_);  // what is queued lies underneath
  const std::uint32_t over = tile.over, underShare = tile.underShare;
  const std::uint64_t overPair = (std::uint64_t{over} << 32) | over;
  const int width = inside.w;
  for (int y = inside.y; y < inside.y + inside.h; ++y) {
    auto* row = static_cast<std::uint8_t*>(pixels_->pixels) + y * pixels_->pitch + inside.x * 4;
    int x = 0;
    for (; x + 2 <= width; x += 2) {
      std::uint64_t pair;
      // Copied with memcpy because a row may start at an address that is not a multiple of eight.
      // A width of 5 takes two pairs, then the single pixel below.
      std::memcpy(&pair, row + x * 4, 8);
      pair = BlendPacked<std::uint64_t>(pair, overPair, underShare);
      std::memcpy(row + x * 4, &pair, 8);
    }
    if (x < width) {
      std::uint32_t last;
      std::memcpy(&last, row + x * 4, 4);
      last = BlendPacked<std::uint32_t>(last, over, underShare);
      std::memcpy(row + x * 4, &last, 4);
    }
  }
}

void TranslucentFill::DropUnused() {
  // Erasing comes before the flags are cleared; the other way round every tile would go.
  std::erase_if(tiles_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [color, tile] : tiles_) tile.used = false;
}

}  // namespace desktop
