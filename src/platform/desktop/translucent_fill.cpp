#include "platform/desktop/translucent_fill.h"

#include <algorithm>

namespace desktop {
namespace {

constexpr int kTileSize = 256;

std::uint32_t Argb(SDL_Color c) {
  return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

}  // namespace

SDL_Texture* TranslucentFill::TileOf(SDL_Color color) {
  Tile& tile = tiles_[Argb(color)];
  tile.used = true;
  if (tile.texture) return tile.texture.get();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kTileSize, kTileSize, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  SDL_FillRect(surface.get(), nullptr, Argb(color));
  tile.texture.reset(SDL_CreateTextureFromSurface(target_, surface.get()));
  if (tile.texture) SDL_SetTextureBlendMode(tile.texture.get(), SDL_BLENDMODE_BLEND);
  return tile.texture.get();
}

void TranslucentFill::Fill(const SDL_Rect& area, SDL_Color color) {
  if (area.w <= 0 || area.h <= 0) return;
  SDL_Texture* tile = TileOf(color);
  if (!tile) return;
  // Unscaled copies: each pixel is blended once, whatever the tile it falls in.
  for (int y = area.y; y < area.y + area.h; y += kTileSize) {
    for (int x = area.x; x < area.x + area.w; x += kTileSize) {
      const SDL_Rect to{x, y, std::min(kTileSize, area.x + area.w - x), std::min(kTileSize, area.y + area.h - y)};
      const SDL_Rect from{0, 0, to.w, to.h};
      SDL_RenderCopy(target_, tile, &from, &to);
    }
  }
}

void TranslucentFill::DropUnused() {
  std::erase_if(tiles_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [color, tile] : tiles_) tile.used = false;
}

}  // namespace desktop
