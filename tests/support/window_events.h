#pragma once

#include <SDL.h>

#include "desktop/window.h"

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

// The left mouse button going down or up at a canvas point.
inline void PushMouseButton(const desktop::WindowFrame& frame, bool down, ui::Vec2 canvasPoint) {
  const SDL_Point at = frame.WindowPoint(canvasPoint);
  SDL_Event e{};
  e.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = frame.windowId;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = at.x;
  e.button.y = at.y;
  SDL_PushEvent(&e);
}

// The mouse moving to a canvas point with the left button held.
inline void PushMouseDrag(const desktop::WindowFrame& frame, ui::Vec2 canvasPoint) {
  const SDL_Point at = frame.WindowPoint(canvasPoint);
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.windowID = frame.windowId;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = at.x;
  e.motion.y = at.y;
  SDL_PushEvent(&e);
}

// A finger going down, moving or lifting at a canvas point (SDL_FINGERDOWN, ...MOTION, ...UP).
inline void PushFinger(const desktop::WindowFrame& frame, Uint32 type, ui::Vec2 canvasPoint, SDL_FingerID finger = 1) {
  const SDL_FPoint at = frame.viewport.ToPixels(canvasPoint);
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = at.x / static_cast<float>(frame.viewport.pixelWidth);
  e.tfinger.y = at.y / static_cast<float>(frame.viewport.pixelHeight);
  e.tfinger.pressure = 1;
  e.tfinger.windowID = frame.windowId;
  SDL_PushEvent(&e);
}

}  // namespace window_events
