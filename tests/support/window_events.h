#pragma once

#include <SDL.h>

#include "platform/desktop/window.h"

// Input for a running desktop::RunWindow, pushed from its frame callback as a player's would
// come: the window reads it at the start of the next frame.
namespace window_events {

inline void PushWindowEvent(Uint32 windowId, SDL_WindowEventID which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = static_cast<Uint8>(which);
  SDL_PushEvent(&e);
}

// A left click (down and up) at a canvas point.
inline void PushClick(const desktop::WindowFrame& frame, ui::Vec2 canvasPoint) {
  const SDL_Point at = frame.WindowPoint(canvasPoint);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.button.type = type;
    e.button.windowID = frame.windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    SDL_PushEvent(&e);
  }
}

}  // namespace window_events
