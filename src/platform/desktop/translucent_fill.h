#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "platform/desktop/sdl_handles.h"

namespace desktop {

// Blends translucent solid rectangles by copying tiles of a texture of their colour: the same
// per-pixel blend SDL's software triangles use, without rasterising and allocating for each one.
class TranslucentFill {
 public:
  // `target` is not owned and must outlive the fill.
  explicit TranslucentFill(SDL_Renderer* target) : target_(target) {}

  // Blends `color` over the whole pixels of `area`, within the target's clip.
  void Fill(const SDL_Rect& area, SDL_Color color);
  // Frees the textures of colours not used since the last call.
  void DropUnused();

 private:
  struct Tile {
    TexturePtr texture;
    bool used = false;
  };

  SDL_Texture* TileOf(SDL_Color color);

  SDL_Renderer* target_;
  std::map<std::uint32_t, Tile> tiles_;
};

}  // namespace desktop
