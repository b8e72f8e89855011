#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/font.h"
#include "desktop/sdl_handles.h"
#include "desktop/shown_graphic.h"
#include "desktop/stretched_copies.h"
#include "desktop/text_painter.h"
#include "desktop/translucent_fill.h"
#include "desktop/viewport.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

namespace desktop {

// Draws the loaded scenes' UI into an SDL renderer: every graphic of ui::EventSystem::DrawOrder(),
// images from their sprites' PNG files, texts painted once until they change, clipped by the
// rect masks above them.
//
// A picture's file is read when it is first drawn and kept while it is drawn. One not drawn in
// the last kIdleFrames frames is freed, and so are the least recently drawn ones while the
// pictures kept hold more than the cache limit; those drawn in the current frame always stay.
// A picture freed is read again when it is next drawn.
//
// A frame drawn because something changed redraws only around what changed: the old and new
// pixels of the graphics whose records differ, a few rectangles, each cleared and drawn again
// with every graphic reaching it, in order. The pixels are those a whole frame would draw.
//
// Sprite rectangles are in texture pixels counted from the texture's lower-left corner.
class Renderer {
 public:
  static const SDL_Color kBackground;  // inside the canvas where nothing is drawn
  // Frames drawn (not skipped as unchanged) after which a picture not drawn in them is freed.
  static constexpr std::uint64_t kIdleFrames = 300;
  static constexpr std::size_t kDefaultPictureCacheBytes = std::size_t{64} << 20;

  // `target` (and `pixels`, the surface of a software target, or nullptr) are not owned and
  // must outlive the renderer.
  explicit Renderer(SDL_Renderer* target, SDL_Surface* pixels = nullptr);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Clears the target (bars black, canvas kBackground) and draws one frame.
  void DrawFrame(const Viewport& viewport);
  // How a changed frame is drawn: only around what changed, on a target that keeps the last
  // frame's pixels, or whole.
  enum class Redraw { Changes, Whole };
  // The same unless every graphic would draw as in the last frame drawn, at the same viewport;
  // true when it drew.
  bool DrawFrameIfChanged(const Viewport& viewport, Redraw redraw = Redraw::Changes);
  // The next DrawFrameIfChanged draws (what was drawn is gone, as from an exposed window).
  void Invalidate() { drawnViewport_.reset(); }
  // How many graphics the last frame drew; those wholly outside their clip are not drawn.
  int DrawnGraphics() const { return drawnGraphics_; }
  // The rectangles the last frame drew in: the whole target, or those around its changes.
  const std::vector<SDL_Rect>& RedrawnAreas() const { return redrawn_; }

  // The bytes of the pictures kept, textures and their software copies.
  std::size_t PictureBytes() const { return pictureBytes_; }
  // The files of the pictures kept, in name order.
  std::vector<std::string> KeptPictures() const;
  void SetPictureCacheLimit(std::size_t bytes) { pictureLimit_ = bytes; }

 private:
  struct SpriteTexture {
    TexturePtr texture;
    SurfacePtr pixels;    // the texture's pixels, kept for a software target's stretched copies
    bool opaque = false;  // no alpha channel
    int width = 0;
    int height = 0;
    std::size_t bytes = 0;
    std::uint64_t drawnIn = 0;  // the frame that drew it last
  };
  struct PaintedText {
    engine::Ref<const ui::Text> owner;
    TextStyle style;
    TexturePtr texture;
    int width = 0;
    int height = 0;
    bool used = false;
  };

  // An object's rectangle on the canvas.
  struct Placed {
    ui::Affine toCanvas;
    ui::Vec2 size;
  };
  // The pixels a graphic may change, within its clip (empty when it draws nothing), and whether
  // drawing it under a smaller clip changes exactly those of them inside that clip. SDL's
  // software scaled and turned copies and its triangles may sample otherwise when cut.
  struct Extent {
    SDL_Rect area{};
    bool exact = true;
  };

  void DrawImage(const ui::Image& image, const Placed& placed, const Viewport& viewport);
  void DrawText(const ui::Text& text, const Placed& placed, const Viewport& viewport);
  // Draws a turned copy of `shown` of the sprite straight into a software target's pixels, as
  // SDL would draw it; false, with nothing drawn, where SDL must draw it. With `keep`, draws
  // nothing and keeps its stretched picture as if drawn.
  bool Turn(const SpriteTexture& sprite, const SDL_Rect& shown, const SDL_FRect& destination, double angle,
            SDL_Color tint, bool keep);
  // Nullptr when the file does not load (logged once per file).
  const SpriteTexture* TextureFor(const ui::Sprite& sprite);
  PaintedText& PaintedFor(const ui::Text& text, TextStyle style);
  // Frees the pictures idle too long, then the least recently drawn above the limit.
  void DropPictures();
  // Where `object`'s rectangle is this frame (each object worked out once a frame); nullptr
  // without a rect transform.
  const Placed* PlacedOf(const engine::GameObject& object);
  // The canvas cut by the masks on `object` and above it; empty when nothing is left.
  std::optional<SDL_Rect> ClipOf(const engine::GameObject& object, const Viewport& viewport);
  // What a frame would draw now, in drawing order.
  std::vector<ShownGraphic> Sketch(const Viewport& viewport);
  Extent ExtentOf(const ShownGraphic& shown, const Viewport& viewport);
  // The rectangles to draw again after `sketch` replaces the last frame: the extents of the
  // graphics that changed, grown over any inexact graphic they reach; nullopt for the whole
  // target. Fills `extents` for the sketch.
  std::optional<std::vector<SDL_Rect>> Damage(const std::vector<ShownGraphic>& sketch, std::vector<Extent>& extents,
                                              const Viewport& viewport);
  // Draws `sketch` in `areas` only, or everywhere without them.
  void Paint(const Viewport& viewport, std::vector<ShownGraphic> sketch, std::vector<Extent> extents,
             std::optional<std::vector<SDL_Rect>> areas);
  void DrawShown(const ShownGraphic& shown, const SDL_Rect& clip, const Viewport& viewport);
  // Whether a rectangle of an object's own space reaches into the clip; counts it drawn if so.
  bool Shows(const ui::Affine& toCanvas, const ui::Rect& local, const Viewport& viewport);

  SDL_Renderer* target_;
  SDL_Surface* pixels_;  // a software target's surface, or nullptr
  bool software_;
  bool softwareRaster_;  // SDL draws on the CPU, with its own clipping of scaled copies
  SDL_Rect clip_{};
  SDL_Rect ownClip_{};  // the clip of the graphic drawn, which `clip_` may cut further
  bool dry_ = false;    // the graphic is not drawn, only its pictures and texts kept
  bool counted_ = false;
  int drawnGraphics_ = 0;
  std::shared_ptr<FontSet> fonts_;
  std::map<std::string, SpriteTexture> sprites_;  // a file that does not load stays, empty
  std::size_t pictureBytes_ = 0;
  std::size_t pictureLimit_ = kDefaultPictureCacheBytes;
  std::uint64_t frame_ = 0;
  std::map<const ui::Text*, PaintedText> texts_;
  std::unordered_map<const engine::GameObject*, std::optional<Placed>> placed_;
  std::unordered_map<const engine::GameObject*, std::optional<SDL_Rect>> clips_;
  std::vector<ShownGraphic> drawn_;  // what the last frame drew
  std::vector<Extent> drawnExtents_;
  std::vector<SDL_Rect> redrawn_;
  std::optional<Viewport> drawnViewport_;
  TranslucentFill translucent_;
  StretchedCopies stretched_;
};

// The picture cache's limit set by $LEXIQUOR_PICTURE_CACHE_MB (whole megabytes, 0 or more):
// `setting` is its value, or nullptr when unset; kDefaultPictureCacheBytes when unset or not a
// number (logged as a warning).
std::size_t PictureCacheLimit(const char* setting);

}  // namespace desktop
