#pragma once

#include <SDL.h>

namespace desktop {

// The space a window manager's frame takes around a window's drawing area.
struct FrameBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// Where a window of `width` x `height` goes on a display whose usable area is `usable`: at
// that size when it fits with its frame, else shrunk to fit keeping its aspect; centred in
// the area. The result is the drawing area, without the frame.
SDL_Rect PlaceWindow(int width, int height, const SDL_Rect& usable, const FrameBorders& frame = {});

}  // namespace desktop
