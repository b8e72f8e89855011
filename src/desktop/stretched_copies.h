#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <tuple>

#include "desktop/sdl_handles.h"

namespace desktop {

// Scaled copies onto a software target from pictures stretched once per size. SDL's own scaled
// copy stretches the picture again on every copy; stretching once and copying unscaled gives
// the same pixels wherever SDL would stretch the whole source rectangle, that is unless the
// clip rectangle cuts a copy lying inside the target.
class StretchedCopies {
 public:
  // `target` and `pixels`, its surface, are not owned and must outlive the copies.
  StretchedCopies(SDL_Renderer* target, SDL_Surface* pixels) : target_(target), pixels_(pixels) {}

  // Copies `source` of `texture` (whose own pixels are `picture`, in its format) to
  // `destination` with the texture's colour and alpha mod and blend mode, as SDL_RenderCopyF
  // would under `clip`, and returns true; false, with nothing drawn, when the copy is not one of
  // those. The target's clip rectangle may lie within `clip`: the same pixels are drawn inside it.
  bool Copy(SDL_Texture* texture, SDL_Surface& picture, const SDL_Rect& source, const SDL_FRect& destination,
            const SDL_Rect& clip);
  // Whether Copy() would draw this copy; keeps its stretched picture, if made, as if drawn.
  bool Keep(SDL_Texture* texture, SDL_Surface& picture, const SDL_Rect& source, const SDL_FRect& destination,
            const SDL_Rect& clip);
  // The copy's whole destination pixels when it is one Copy() draws.
  std::optional<SDL_Rect> Stretches(const SDL_Surface& picture, const SDL_Rect& source, const SDL_FRect& destination,
                                    const SDL_Rect& clip) const;
  // `source` of `picture` (the pixels of `texture`) stretched to `width` x `height` as SDL
  // stretches it before turning it, kept like the copies; nullptr when it cannot be made.
  const SDL_Surface* StretchedPicture(SDL_Texture* texture, SDL_Surface& picture, const SDL_Rect& source, int width,
                                      int height);
  // Frees the stretched pictures not used since the last call.
  void DropUnused();

 private:
  using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int>;
  struct Stretched {
    TexturePtr texture;
    SurfacePtr pixels;  // for turned copies, which draw from the pixels
    bool used = false;
  };

  SDL_Renderer* target_;
  SDL_Surface* pixels_;
  std::map<Key, Stretched> stretched_;
};

}  // namespace desktop
