#include "desktop/window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "desktop/audio_mixer.h"
#include "desktop/font.h"
#include "desktop/input_bridge.h"
#include "desktop/renderer.h"
#include "desktop/sdl_handles.h"
#include "desktop/window_placement.h"
#include "engine/engine.h"

namespace desktop {
namespace {

constexpr int kDefaultFrameRate = 60;
constexpr double kLongestFrame = 0.25;  // a stall counts as no longer than this

// SDL's video and event subsystems for the life of the window.
class VideoSession {
 public:
  VideoSession() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;
  ~VideoSession() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

WindowResult NoDisplay(const std::string& why) {
  std::fprintf(stderr,
               "Lexiquor: no display to open a window on (%s); run `scripts/play --headless` to play without one.\n",
               why.c_str());
  return WindowResult::NoDisplay;
}

WindowResult NoDisplayFromSdl(const char* what) { return NoDisplay(std::string(what) + ": " + SDL_GetError()); }

// Wayland is reached through the runtime folder, a socket handed over, or an absolute path;
// without any of them libwayland would only print an error of its own when SDL tries it.
bool WaylandReachable() {
  for (const char* name : {"XDG_RUNTIME_DIR", "WAYLAND_SOCKET"})
    if (const char* value = std::getenv(name); value && *value) return true;
  const char* display = std::getenv("WAYLAND_DISPLAY");
  return display && display[0] == '/';
}

double FramePeriod() {
  const int fps = engine::Application::TargetFrameRate();
  return 1.0 / (fps > 0 ? fps : kDefaultFrameRate);
}

// Pauses the application once when the window is minimised or loses focus, and resumes it
// once when it comes back.
class PauseFollower {
 public:
  void Handle(const SDL_WindowEvent& e, AudioMixer& mixer) {
    switch (e.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_FOCUS_LOST: Set(true, mixer); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_FOCUS_GAINED: Set(false, mixer); break;
      default: break;
    }
  }

 private:
  void Set(bool paused, AudioMixer& mixer) {
    if (paused == paused_) return;
    paused_ = paused;
    mixer.SetPaused(paused);
    engine::Engine::SetApplicationPause(paused);
  }
  bool paused_ = false;
};

// Opens the window centred on the first display and no larger than its usable area, the window
// manager's frame included once it is known.
WindowPtr OpenWindow(const WindowOptions& options) {
  constexpr Uint32 kFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
    return WindowPtr(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(1, options.width), std::max(1, options.height), kFlags));
  const SDL_Rect place = PlaceWindow(options.width, options.height, usable);
  WindowPtr window(SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, kFlags));
  FrameBorders frame;
  if (window && SDL_GetWindowBordersSize(window.get(), &frame.top, &frame.left, &frame.bottom, &frame.right) == 0) {
    const SDL_Rect framed = PlaceWindow(options.width, options.height, usable, frame);
    if (!SDL_RectEquals(&framed, &place)) {
      SDL_SetWindowSize(window.get(), framed.w, framed.h);
      SDL_SetWindowPosition(window.get(), framed.x, framed.y);
    }
  }
  return window;
}

WindowFrame Measure(SDL_Window* window, SDL_Renderer* target, std::int64_t frame) {
  int windowW = 1, windowH = 1, pixelW = 1, pixelH = 1;
  SDL_GetWindowSize(window, &windowW, &windowH);
  if (SDL_GetRendererOutputSize(target, &pixelW, &pixelH) != 0) {
    pixelW = windowW;
    pixelH = windowH;
  }
  WindowFrame info;
  info.frame = frame;
  info.windowId = SDL_GetWindowID(window);
  info.viewport = Viewport::Fit(pixelW, pixelH);
  info.pointScaleX = static_cast<float>(pixelW) / std::max(1, windowW);
  info.pointScaleY = static_cast<float>(pixelH) / std::max(1, windowH);
  return info;
}

}  // namespace

SDL_Point WindowFrame::WindowPoint(ui::Vec2 canvas) const {
  const SDL_FPoint pixels = viewport.ToPixels(canvas);
  return {static_cast<int>(std::lround(pixels.x / pointScaleX)), static_cast<int>(std::lround(pixels.y / pointScaleY))};
}

WindowResult RunWindow(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");  // a game in a window, not full screen
  // Only X11 then; $SDL_VIDEODRIVER still wins over this hint.
  if (WaylandReachable()) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  } else {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  VideoSession video;
  if (!video.Ok()) return NoDisplayFromSdl("SDL video");
  // Without a display SDL may still start a driver that draws nowhere (offscreen, KMS).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "x11" && driver != "wayland") return NoDisplay("only the video driver '" + driver + "' is available");
  WindowPtr window = OpenWindow(options);
  if (!window) return NoDisplayFromSdl("window");
  RendererPtr target(SDL_CreateRenderer(window.get(), -1, 0));
  if (!target) return NoDisplayFromSdl("renderer");

  InstallTextMeasurer();
  // Declared after the window and its target, so that these go first.
  AudioMixer mixer;
  mixer.Open();
  InputBridge input;
  PauseFollower pause;
  auto renderer = std::make_unique<Renderer>(target.get());
  // Frames are drawn into a texture that keeps them, so that one drawn only where it changed
  // lies over the last; the texture is then copied to the window's back buffer and presented.
  TexturePtr kept;
  int keptWidth = 0, keptHeight = 0;

  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  for (std::int64_t frame = 1; running; ++frame) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    WindowFrame info = Measure(window.get(), target.get(), frame);
    input.SetPointScale(info.pointScaleX, info.pointScaleY);
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) running = false;
      if (event.type == SDL_WINDOWEVENT && event.window.windowID == info.windowId) {
        pause.Handle(event.window, mixer);
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) renderer->Invalidate();
      }
      if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) renderer->Invalidate();
      input.Handle(event, info.viewport);
    }
    if (!running) break;

    const double elapsed = static_cast<double>(frameStart - last) / ticksPerSecond;
    last = frameStart;
    engine::Engine::StepFrame(frame == 1 ? FramePeriod() : std::clamp(elapsed, 0.0, kLongestFrame));
    input.FollowFocus(info.viewport);
    mixer.Sync();
    // A frame that would show what the window shows already is not drawn again.
    if (!(SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED)) {
      if (info.viewport.pixelWidth != keptWidth || info.viewport.pixelHeight != keptHeight) {
        keptWidth = info.viewport.pixelWidth;
        keptHeight = info.viewport.pixelHeight;
        kept.reset(
            SDL_CreateTexture(target.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, keptWidth, keptHeight));
        if (kept) SDL_SetTextureBlendMode(kept.get(), SDL_BLENDMODE_NONE);
        renderer->Invalidate();
      }
      const bool keeps = kept && SDL_SetRenderTarget(target.get(), kept.get()) == 0;
      if (!keeps) kept.reset();  // whole frames straight into the window from now on
      const bool drawn =
          renderer->DrawFrameIfChanged(info.viewport, keeps ? Renderer::Redraw::Changes : Renderer::Redraw::Whole);
      if (keeps) SDL_SetRenderTarget(target.get(), nullptr);
      if (drawn) {
        if (keeps) SDL_RenderCopy(target.get(), kept.get(), nullptr, nullptr);
        SDL_RenderPresent(target.get());
        info.drawn = true;
      }
    }
    if (engine::Application::QuitRequested()) running = false;
    if (options.onFrame && !options.onFrame(info)) running = false;

    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
    const double wait = FramePeriod() - spent;
    if (running && wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  return WindowResult::Closed;
}

}  // namespace desktop
