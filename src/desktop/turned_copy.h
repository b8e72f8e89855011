#pragma once

#include <SDL.h>

namespace desktop {

// Turned copies of a tinted, blended picture onto a software target's ARGB8888 pixels, with the
// pixels of SDL's software SDL_RenderCopyExF: its bilinear turn about the copy's centre, then its
// colour and alpha modulated blend. Each target pixel samples the picture once, straight into the
// target, with no turned surface made and blitted; the pixels the picture does not reach are
// left as they are (SDL blends nothing into them).
//
// `picture` is already at the copy's whole-pixel size (SDL turns the stretched source),
// 32 bits a pixel with alpha. Draws within `clip` (the target's clip rectangle) and returns true;
// false, with nothing drawn, for a copy SDL draws otherwise: mirrored, turned by a multiple of
// 90 degrees, untinted (SDL's plain blend rounds otherwise), or of other formats or sizes.
// Nothing queued in the SDL renderer is flushed here.
bool BlendTurned(SDL_Surface& target, const SDL_Rect& clip, const SDL_Surface& picture, const SDL_FRect& destination,
                 double angle, SDL_Color tint);

// Whether BlendTurned draws a copy turned by `angle` with `tint` (for pictures and targets it takes).
bool TurnsTinted(double angle, SDL_Color tint);

// Whether BlendTurned draws what this process's SDL does: checked once, on a probe drawn both ways.
bool TurnsAsSdl();

}  // namespace desktop
