#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "desktop/viewport.h"
#include "engine/ui/geometry.h"

namespace desktop {

// What a frame callback learns about the window.
struct WindowFrame {
  std::int64_t frame = 0;  // 1 for the first frame
  Uint32 windowId = 0;
  Viewport viewport;      // where the canvas sits in the drawing's pixels
  float pointScaleX = 1;  // window coordinates times these give the drawing's pixels
  float pointScaleY = 1;
  bool drawn = false;  // whether this frame drew the window (one that would look the same is not drawn)

  // A canvas point in window coordinates, as mouse events carry them.
  SDL_Point WindowPoint(ui::Vec2 canvas) const;
};

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Lexiquor";
  // Runs after each drawn frame; returning false closes the window (tools and tests).
  std::function<bool(const WindowFrame&)> onFrame;
};

enum class WindowResult {
  Closed,     // the window was closed, or the game asked to quit
  NoDisplay,  // no window could be opened; one line on standard error says so
};

// Opens a resizable portrait window, centred and shrunk to fit the display's usable area
// (keeping its aspect) when it is too large, and runs the engine's frame loop in it on the real
// clock, at engine::Application::TargetFrameRate() (60 when unset): input, one engine frame,
// sound, drawing (only when what the window would show changed, or the window was exposed).
// Minimising or losing focus pauses the application; coming back resumes it.
WindowResult RunWindow(const WindowOptions& options = {});

}  // namespace desktop
