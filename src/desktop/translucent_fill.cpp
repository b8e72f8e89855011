#include "desktop/translucent_fill.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace desktop {
namespace {

constexpr int kTileSize = 256;
constexpr int kRowsAhead = 4;  // how far ahead of the blend rows are fetched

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
  constexpr Pixels kLanes = static_cast<Pixels>(0x00FF00FF00FF00FFull);
  const Pixels redBlue = (((under & kLanes) * underShare) >> 8) & kLanes;
  const Pixels alphaGreen = (((under >> 8) & kLanes) * underShare) & (kLanes << 8);
  return over + redBlue + alphaGreen;
}

// BlendPacked over a row of `width` pixels; with SSE2, four at a time in the same 16-bit lanes.
void BlendRow(std::uint8_t* row, int width, std::uint32_t over, std::uint32_t underShare) {
  int x = 0;
#ifdef __SSE2__
  const __m128i lanes = _mm_set1_epi16(0x00FF);
  const __m128i share = _mm_set1_epi16(static_cast<short>(underShare));
  const __m128i overs = _mm_set1_epi32(static_cast<int>(over));
  for (; x + 4 <= width; x += 4) {
    auto* at = reinterpret_cast<__m128i*>(row + x * 4);
    const __m128i under = _mm_loadu_si128(at);
    const __m128i redBlue = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(under, lanes), share), 8);
    const __m128i alphaGreen = _mm_andnot_si128(lanes, _mm_mullo_epi16(_mm_srli_epi16(under, 8), share));
    _mm_storeu_si128(at, _mm_add_epi32(overs, _mm_or_si128(redBlue, alphaGreen)));
  }
#endif
  const std::uint64_t overPair = (std::uint64_t{over} << 32) | over;
  for (; x + 2 <= width; x += 2) {
    std::uint64_t pair;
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
      const SDL_Rect to{x, y, std::min(kTileSize, area.x + area.w - x), std::min(kTileSize, area.y + area.h - y)};
      const SDL_Rect from{0, 0, to.w, to.h};
      SDL_RenderCopy(target_, tile.texture.get(), &from, &to);
    }
  }
}

bool TranslucentFill::BlendsPacked(Tile& tile, SDL_Color color) {
  const std::uint32_t a = color.a;
  tile.underShare = 255 - a;
  tile.over =
      (((255 * a) >> 8) << 24) | (((color.r * a) >> 8) << 16) | (((color.g * a) >> 8) << 8) | ((color.b * a) >> 8);
  // Every value under the colour, in every channel at once, blended by SDL as a copy would.
  SurfacePtr under(SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888));
  SurfacePtr over = SolidSurface(256, 1, color);
  if (!under || !over) return false;
  auto* row = static_cast<std::uint32_t*>(under->pixels);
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
  const int pitch = pixels_->pitch, bytes = inside.w * 4;
  auto* row = static_cast<std::uint8_t*>(pixels_->pixels) + inside.y * pitch + inside.x * 4;
  for (int y = 0; y < inside.h; ++y, row += pitch) {
    // What lies under was mostly just filled past the cache: fetch rows ahead of the blend.
    if (y + kRowsAhead < inside.h)
      for (int x = 0; x < bytes; x += 64) __builtin_prefetch(row + kRowsAhead * pitch + x, 1);
    BlendRow(row, inside.w, tile.over, tile.underShare);
  }
}

void TranslucentFill::Keep(SDL_Color color) {
  if (auto it = tiles_.find(Argb(color)); it != tiles_.end()) it->second.used = true;
}

void TranslucentFill::DropUnused() {
  std::erase_if(tiles_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [color, tile] : tiles_) tile.used = false;
}

}  // namespace desktop
