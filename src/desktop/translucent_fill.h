#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "desktop/sdl_handles.h"

namespace desktop {

// Blends translucent solid rectangles with exactly the per-pixel blend of SDL's software
// triangles, without rasterising and allocating for each one: on a software target's own
// pixels, when SDL's blend of the colour is checked (once per colour) to give what a packed
// integer blend gives; otherwise by copying tiles of a texture of the colour.
class TranslucentFill {
 public:
  // `target` (and `pixels`, the surface of a software target, or nullptr) are not owned and
  // must outlive the fill.
  TranslucentFill(SDL_Renderer* target, SDL_Surface* pixels);

  // Blends `color` over the whole pixels of `area` within `clip`, the target's clip rectangle.
  void Fill(const SDL_Rect& area, const SDL_Rect& clip, SDL_Color color);
  // Keeps what `color` holds, if anything, as if used.
  void Keep(SDL_Color color);
  // Frees what colours not used since the last call hold.
  void DropUnused();

 private:
  struct Tile {
    TexturePtr texture;
    bool checked = false;
    bool packed = false;           // SDL blends this colour as BlendPacked does
    std::uint32_t over = 0;        // the colour's share of each channel
    std::uint32_t underShare = 0;  // 255 - alpha: the share of what lies under
    bool used = false;
  };

  Tile& TileOf(SDL_Color color);
  void FillTiles(Tile& tile, const SDL_Rect& area, SDL_Color color);
  void FillPixels(const Tile& tile, const SDL_Rect& area);
  // Whether SDL's blend of `color` over every channel value is the packed one.
  bool BlendsPacked(Tile& tile, SDL_Color color);

  SDL_Renderer* target_;
  SDL_Surface* pixels_;
  std::map<std::uint32_t, Tile> tiles_;
};

}  // namespace desktop
