/*
 * Paints the UI through SDL and, where it can, repaints just the parts of the frame that changed.
 * Sketch lists the visible graphics with their transform, size and clip; ExtentOf finds the pixels
 * they reach; Damage compares the list with the one last painted; Paint clears and draws inside
 * the resulting areas. Paint then keeps the list, extents and viewport for the next comparison, so
 * the target must still hold that frame when a partial redraw follows. Pictures, painted texts and
 * stretched copies are cached between frames, and Paint ends by dropping what is no longer used.
 */
#include "desktop/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "base/log/log.h"
#include "desktop/image_layout.h"
#include "desktop/turned_copy.h"
#include "engine/ui/event_system.h"
#include "engine/ui/palette.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace desktop {
namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979;

// Clamping first keeps the rounded value within 0 to 255, so the cast cannot wrap; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const ui::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
const SDL_Color kLetterbox = ToSdl(ui::palette::kLetterbox);

// A rectangle of an object's own space as an SDL destination: the box before rotation, the
// angle (clockwise on screen) and a mirror when the transform flips.
struct Placement {
  SDL_FRect destination{};
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
};

Placement Place(const ui::Affine& toCanvas, const ui::Rect& local, const Viewport& viewport) {
  // The box is built around the centre because SDL turns a copy about its destination's centre
  // when given no pivot. Its sides use the lengths of the transformed axes, so a rotation alone
  // does not change its size.
  const ui::Vec2 center = toCanvas.Apply(local.Center());
  const float scaleX = std::hypot(toCanvas.a, toCanvas.b), scaleY = std::hypot(toCanvas.c, toCanvas.d);
  const SDL_FPoint at = viewport.ToPixels(center);
  const float w = local.width * scaleX * viewport.scale, h = local.height * scaleY * viewport.scale;
  Placement p;
  p.destination = {at.x - w / 2, at.y - h / 2, w, h};
  // Canvas y points up and SDL's angles run clockwise, hence the minus: a = 0, b = 1, a quarter
  // turn anticlockwise, gives -90.
  p.angle = -std::atan2(toCanvas.b, toCanvas.a) * kDegrees;
  // A negative determinant means a mirrored transform. The angle follows the x axis, so what is
  // left to reverse is the y axis: a = -1, d = 1 becomes a half turn plus a vertical flip, which
  // together mirror left to right.
  if (toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c < 0) p.flip = SDL_FLIP_VERTICAL;
  return p;
}

bool Straight(const Placement& p) { return std::fabs(p.angle) < 1e-3 && p.flip == SDL_FLIP_NONE; }

void Copy(SDL_Renderer* target, SDL_Texture* texture, const SDL_Rect* source, const Placement& p) {
  if (p.destination.w <= 0 || p.destination.h <= 0) return;
  if (Straight(p))
    SDL_RenderCopyF(target, texture, source, &p.destination);
  else
    SDL_RenderCopyExF(target, texture, source, &p.destination, p.angle, nullptr, p.flip);
}

// The sprite's rectangle in SDL's top-down texture pixels.
SDL_Rect SourceRect(const ui::Sprite& sprite, int textureWidth, int textureHeight) {
  const ui::Rect& r = sprite.rect;
  // A sprite without a usable rectangle takes the whole texture.
  if (r.width <= 0 || r.height <= 0) return {0, 0, textureWidth, textureHeight};
  const int x = std::clamp(static_cast<int>(std::lround(r.x)), 0, textureWidth);
  const int w = std::clamp(static_cast<int>(std::lround(r.width)), 0, textureWidth - x);
  // Sprite rectangles count y from the texture's bottom: in a texture 100 high, y = 10 and height
  // = 30 give top = 60. The clamps keep the result inside the texture, though it can end up empty.
  const int top = std::clamp(static_cast<int>(std::lround(textureHeight - (r.y + r.height))), 0, textureHeight);
  const int h = std::clamp(static_cast<int>(std::lround(r.height)), 0, textureHeight - top);
  return {x, top, w, h};
}

// The part (fractions, y up) of a top-down source rectangle.
SDL_Rect SubRect(const SDL_Rect& source, const ui::Rect& part) {
  // The edges are rounded, not the sizes, so neighbouring parts meet without a gap or overlap: the
  // two halves of a source 5 wide become 0 to 3 and 3 to 5.
  const int x0 = source.x + static_cast<int>(std::lround(part.x * source.w));
  const int x1 = source.x + static_cast<int>(std::lround((part.x + part.width) * source.w));
  const int y0 = source.y + static_cast<int>(std::lround((1 - part.y - part.height) * source.h));
  const int y1 = source.y + static_cast<int>(std::lround((1 - part.y) * source.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

// Whether the transform keeps rectangles upright and unmirrored on screen.
bool Upright(const ui::Affine& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

// The pixels SDL's software rasteriser covers for an upright quad between these corners: both
// truncated to whole pixels.
SDL_Rect CoveredPixels(SDL_FPoint topLeft, SDL_FPoint bottomRight) {
  const int x0 = static_cast<int>(topLeft.x), y0 = static_cast<int>(topLeft.y);
  return {x0, y0, static_cast<int>(bottomRight.x) - x0, static_cast<int>(bottomRight.y) - y0};
}

// Whole pixels covering a rectangle of an object's own space, as drawn.
SDL_Rect PixelBounds(const ui::Affine& toCanvas, const ui::Rect& local, const Viewport& viewport) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const ui::Vec2 corner :
       {ui::Vec2{local.x, local.y}, ui::Vec2{local.x + local.width, local.y}, ui::Vec2{local.x, local.y + local.height},
        ui::Vec2{local.x + local.width, local.y + local.height}}) {
    const SDL_FPoint at = viewport.ToPixels(toCanvas.Apply(corner));
    x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
  }
  // One spare pixel on each side beyond the rounding: corners from x = 10.2 to 19.5 give left = 9
  // and width = 12, up to 21.
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

// The axis-aligned box around a rectangle of `size` placed by `toCanvas`.
ui::Rect CanvasBounds(const ui::Affine& toCanvas, ui::Vec2 size) {
  // Under a rotation any corner may be the outermost, so all four are tried.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const ui::Vec2 corner : {ui::Vec2{0, 0}, ui::Vec2{size.x, 0}, ui::Vec2{size.x, size.y}, ui::Vec2{0, size.y}}) {
    const ui::Vec2 at = toCanvas.Apply(corner);
    x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

ui::Rect Within(const ui::Rect& outer, const ui::Rect& part) {
  return {outer.x + part.x * outer.width, outer.y + part.y * outer.height, part.width * outer.width,
          part.height * outer.height};
}

// Where a painted text of `width` x `height` sits in its rectangle of `size`.
ui::Rect TextBox(const ui::Text& text, ui::Vec2 size, int width, int height) {
  // The alignment value counts along rows of three from the top left: 5 is column 2, row 1, so
  // right-aligned and centred vertically. With y up, the top row sits at size.y - h. A text larger
  // than its rectangle sticks out, on both sides when centred.
  const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float x = column == 0 ? 0 : column == 1 ? (size.x - w) / 2 : size.x - w;
  const float y = row == 0 ? size.y - h : row == 1 ? (size.y - h) / 2 : 0;
  return {x, y, w, h};
}

// A straight copy's destination as the software renderer takes it: whole pixels, truncated.
SDL_Rect WholePixels(const SDL_FRect& destination) {
  return {static_cast<int>(destination.x), static_cast<int>(destination.y), static_cast<int>(destination.w),
          static_cast<int>(destination.h)};
}

constexpr std::size_t kMostAreas = 4;  // more rectangles than this, and the whole frame is drawn
constexpr int kLooseMargin = 2;        // pixels around a turned or resampled copy it may reach

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  SDL_Rect both;
  return SDL_IntersectRect(&outer, &inner, &both) && SDL_RectEquals(&both, &inner);
}

// Joins overlapping rectangles until none overlap.
void Merge(std::vector<SDL_Rect>& areas) {
  for (std::size_t a = 0; a < areas.size();) {
    std::size_t b = a + 1;
    while (b < areas.size() && !SDL_HasIntersection(&areas[a], &areas[b])) ++b;
    if (b == areas.size()) {
      ++a;
      continue;
    }
    // The union can also cover space that neither rectangle held, and so touch ones already
    // passed. The search therefore starts again from the first; it ends because each join removes
    // one rectangle.
    SDL_UnionRect(&areas[a], &areas[b], &areas[a]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(b));
    a = 0;
  }
}

}  // namespace

const SDL_Color Renderer::kBackground = ToSdl(ui::palette::kCanvasBackdrop);

std::size_t PictureCacheLimit(const char* setting) {
  // Unset gives the default without a warning. The whole string must be digits: "64" gives
  // 67108864 bytes, while "64MB" and an empty string warn and fall back. "0" is accepted and
  // leaves no room for pictures the current frame did not use.
  if (!setting) return Renderer::kDefaultPictureCacheBytes;
  unsigned long long megabytes = 0;
  const char* end = setting + std::strlen(setting);
  const auto [at, error] = std::from_chars(setting, end, megabytes);
  if (error != std::errc() || at != end || at == setting) {
    base::log::Warning(std::string("LEXIQUOR_PICTURE_CACHE_MB is not a number of megabytes: '") + setting + "'");
    return Renderer::kDefaultPictureCacheBytes;
  }
  constexpr auto kMost = std::numeric_limits<std::size_t>::max();
  // Checked before the shift, which would otherwise lose the high bits and turn a huge setting
  // into a small limit.
  return megabytes > (kMost >> 20) ? kMost : static_cast<std::size_t>(megabytes) << 20;
}

Renderer::Renderer(SDL_Renderer* target, SDL_Surface* pixels)
    : target_(target),
      pixels_(pixels),
      software_(pixels != nullptr),
      softwareRaster_(pixels != nullptr),
      fonts_(FontSet::Shared()),
      translucent_(target, pixels),
      stretched_(target, pixels) {
  pictureLimit_ = PictureCacheLimit(std::getenv("LEXIQUOR_PICTURE_CACHE_MB"));
  SDL_RendererInfo info;
  // A software renderer handed over without its surface still rasterises like one, so extents have
  // to allow for that; the direct pixel paths stay off because they need the surface.
  if (SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) softwareRaster_ = true;
}

Renderer::~Renderer() = default;

void Renderer::DrawFrame(const Viewport& viewport) {
  std::vector<ShownGraphic> sketch = Sketch(viewport);
  std::vector<Extent> extents;
  extents.reserve(sketch.size());
  // Extents are not needed to draw a whole frame, but a later partial redraw reads them to know
  // which pixels the graphics of this frame occupied.
  for (const ShownGraphic& shown : sketch) extents.push_back(ExtentOf(shown, viewport));
  Paint(viewport, std::move(sketch), std::move(extents), std::nullopt);
}

bool Renderer::DrawFrameIfChanged(const Viewport& viewport, Redraw redraw) {
  std::vector<ShownGraphic> sketch = Sketch(viewport);
  const bool sameView = drawnViewport_ && *drawnViewport_ == viewport;
  // The comparison covers the order of the graphics as well as their contents. Returning here
  // leaves the target and the caches as they were.
  if (sameView && sketch == drawn_) return false;
  std::vector<Extent> extents(sketch.size());
  std::optional<std::vector<SDL_Rect>> areas;
  // Damage fills `extents` completely before it can give up with nullopt, so Paint gets usable
  // ones either way.
  if (sameView && redraw == Redraw::Changes)
    areas = Damage(sketch, extents, viewport);
  else
    for (std::size_t i = 0; i < sketch.size(); ++i) extents[i] = ExtentOf(sketch[i], viewport);
  Paint(viewport, std::move(sketch), std::move(extents), std::move(areas));
  return true;
}

// Finds the pixels a graphic may touch and whether drawing it through a smaller clip gives the
// same pixels as cutting the whole drawing. Its choices follow DrawImage and DrawText, and a
// change to how those draw must be matched here, or partial redraws would leave stale or differing
// pixels. An empty extent means that nothing is drawn.
Renderer::Extent Renderer::ExtentOf(const ShownGraphic& shown, const Viewport& viewport) {
  const ui::Affine& toCanvas = shown.toCanvas;
  ui::Rect local{0, 0, shown.size.x, shown.size.y};
  bool exact = true;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(target_, &width, &height);
  // A straight copy SDL's software renderer draws cut exactly: unscaled, or stretched whole
  // first (reaching past the target's edge, or stretched once here).
  auto straightCopyCuts = [&](const Placement& placement, const SDL_Rect& source, const SDL_Surface* pixels) {
    if (!Straight(placement)) return false;
    const SDL_Rect to = WholePixels(placement.destination);
    if (Empty(to) || (to.w == source.w && to.h == source.h)) return true;
    if (to.x < 0 || to.y < 0 || to.x + to.w > width || to.y + to.h > height) return true;
    return pixels && stretched_.Stretches(*pixels, source, placement.destination, shown.clip).has_value();
  };
  if (auto* image = dynamic_cast<const ui::Image*>(shown.graphic)) {
    const SDL_Rect bounds = PixelBounds(toCanvas, local, viewport);
    // Tested before TextureFor, so a picture wholly outside its clip is not loaded.
    if (!SDL_HasIntersection(&bounds, &shown.clip)) return {};
    const bool hasFile = image->sprite && image->sprite->texture && !image->sprite->texture->file.empty();
    const SpriteTexture* sprite = hasFile ? TextureFor(*image->sprite) : nullptr;
    if (hasFile && !sprite) return {};
    if (image->filled && image->fillMethod == ui::Image::FillMethod::Radial360) {
      exact = false;  // triangles
    } else if (!sprite) {
      exact = Upright(toCanvas);
    } else {
      const SDL_Rect source = SourceRect(*image->sprite, sprite->width, sprite->height);
      const ui::Rect area =
          SpriteArea(*image, shown.size, {static_cast<float>(source.w), static_cast<float>(source.h)});
      const FillPart part = StraightFill(*image);
      exact = straightCopyCuts(Place(toCanvas, Within(area, part.area), viewport), SubRect(source, part.sprite),
                               sprite->pixels.get());
    }
  } else if (auto* text = dynamic_cast<const ui::Text*>(shown.graphic)) {
    if (text->text.empty()) return {};
    // The text has to be painted here already, because its painted size decides the box and can
    // exceed the graphic's own rectangle. DrawText finds the same entry in the cache later in the
    // frame.
    const PaintedText& painted = PaintedFor(*text, StyleOf(*text, shown.size.x));
    if (!painted.texture) return {};
    local = TextBox(*text, shown.size, painted.width, painted.height);
    exact = straightCopyCuts(Place(toCanvas, local, viewport), {0, 0, painted.width, painted.height}, nullptr);
  }
  Extent extent;
  // The cutting differences handled here belong to SDL's software rasteriser, so with another
  // renderer a graphic counts as exact.
  extent.exact = exact || !softwareRaster_;
  SDL_Rect bounds = PixelBounds(toCanvas, local, viewport);
  if (!extent.exact)
    bounds = {bounds.x - kLooseMargin, bounds.y - kLooseMargin, bounds.w + 2 * kLooseMargin,
              bounds.h + 2 * kLooseMargin};
  if (!SDL_IntersectRect(&bounds, &shown.clip, &extent.area)) return {};
  return extent;
}

std::optional<std::vector<SDL_Rect>> Renderer::Damage(const std::vector<ShownGraphic>& sketch,
                                                      std::vector<Extent>& extents, const Viewport& viewport) {
  std::unordered_map<const ui::Graphic*, std::size_t> before;
  before.reserve(drawn_.size());
  for (std::size_t j = 0; j < drawn_.size(); ++j) before.emplace(drawn_[j].graphic, j);
  std::vector<bool> kept(drawn_.size());
  std::vector<SDL_Rect> areas;
  // Graphics that stay must keep their order, as their pixels are not repainted. With A B C before
  // and A C B now, C sets next to 3, then B at 1 falls behind it and the whole frame is drawn.
  // Changed graphics do not count here: their old and new areas are both repainted.
  bool inOrder = true;  // the graphics that stay are drawn in the order they were
  std::size_t next = 0;
  for (std::size_t i = 0; i < sketch.size(); ++i) {
    const auto it = before.find(sketch[i].graphic);
    if (it != before.end() && !kept[it->second] && drawn_[it->second] == sketch[i]) {
      inOrder = inOrder && it->second >= next;
      next = it->second + 1;
      kept[it->second] = true;
      extents[i] = drawnExtents_[it->second];
    } else {
      extents[i] = ExtentOf(sketch[i], viewport);
      if (!Empty(extents[i].area)) areas.push_back(extents[i].area);
    }
  }
  // Graphics that went away or changed leave their old pixels behind, so those places are
  // repainted too, showing what lies underneath.
  for (std::size_t j = 0; j < drawn_.size(); ++j)
    if (!kept[j] && !Empty(drawnExtents_[j].area)) areas.push_back(drawnExtents_[j].area);
  // Merge compares pairs and starts over after a join, so with more than 64 rectangles the attempt
  // is dropped before that cost.
  if (!inOrder || areas.size() > 16 * kMostAreas) return std::nullopt;
  // The areas must not overlap: Paint draws a graphic once in each area it reaches, and a
  // translucent one would blend twice where two areas share pixels.
  Merge(areas);
  // An inexact graphic reaching an area is drawn whole inside it.
  for (bool grown = true; grown && areas.size() <= kMostAreas;) {
    grown = false;
    for (const Extent& extent : extents) {
      // Exact graphics can be cut at an area's edge; an inexact one would come out with different
      // pixels there, so the area grows to hold its full extent.
      if (extent.exact || Empty(extent.area)) continue;
      for (SDL_Rect& area : areas)
        if (SDL_HasIntersection(&area, &extent.area) && !Contains(area, extent.area)) {
          SDL_UnionRect(&area, &extent.area, &area);
          grown = true;
        }
    }
    // A grown area may now overlap another or reach a further inexact graphic, so the areas are
    // joined and the extents checked again until nothing grows.
    if (grown) Merge(areas);
  }
  if (areas.size() > kMostAreas) return std::nullopt;
  long long covered = 0;
  for (const SDL_Rect& area : areas) covered += static_cast<long long>(area.w) * area.h;
  const SDL_Rect canvas = viewport.CanvasArea();
  // Above three quarters of the canvas a whole frame is drawn instead: for a canvas area of 1080 x
  // 1920 the limit is 1555200 of 2073600 pixels.
  if (4 * covered > 3 * static_cast<long long>(canvas.w) * canvas.h) return std::nullopt;
  // The list may be empty, when the graphics that changed touch no pixels. Paint then draws
  // nothing but still records the new sketch.
  return areas;
}

std::vector<ShownGraphic> Renderer::Sketch(const Viewport& viewport) {
  // Both caches hold for a single sketch: transforms, parents and masks may have changed since the
  // last one.
  placed_.clear();
  clips_.clear();
  std::vector<ShownGraphic> sketch;
  for (const auto& graphic : ui::EventSystem::DrawOrder()) {
    if (!graphic || graphic->DrawnColor().a <= 0) continue;
    if (!dynamic_cast<const ui::Image*>(graphic.Get()) && !dynamic_cast<const ui::Text*>(graphic.Get())) continue;
    const engine::GameObject* owner = graphic->Owner().Get();
    const Placed* placed = owner ? PlacedOf(*owner) : nullptr;
    // `placed` points into placed_, and ClipOf may add entries there, so placed_ has to be a
    // container whose elements stay put on insertion. No clip means that masks hide the object
    // completely.
    const std::optional<SDL_Rect> clip = placed ? ClipOf(*owner, viewport) : std::nullopt;
    if (clip) sketch.push_back(ShownGraphic::Of(*graphic, placed->toCanvas, placed->size, *clip));
  }
  return sketch;
}

void Renderer::Paint(const Viewport& viewport, std::vector<ShownGraphic> sketch, std::vector<Extent> extents,
                     std::optional<std::vector<SDL_Rect>> areas) {
  // Raised before drawing, so pictures used from here on are stamped with the new number, which
  // DropPictures compares against.
  ++frame_;
  // No areas means a whole frame; an empty list of areas means that no pixel needs painting.
  const bool whole = !areas;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(target_, &width, &height);
  redrawn_ = whole ? std::vector<SDL_Rect>{{0, 0, width, height}} : std::move(*areas);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  // Black only where the canvas leaves bars: a full clear under it would fill every pixel twice.
  const SDL_Rect area = viewport.CanvasArea();
  // The top and bottom bars span the full width and the side bars fill what is between, so none
  // overlap. A canvas area of {60, 0, 1080, 1920} in a 1200 x 1920 target gives two side bars 60
  // wide; the others have no height and are skipped.
  const SDL_Rect bars[] = {{0, 0, width, area.y},
                           {0, area.y + area.h, width, height - area.y - area.h},
                           {0, area.y, area.x, area.h},
                           {area.x + area.w, area.y, width - area.x - area.w, area.h}};
  for (const SDL_Rect& redrawn : redrawn_) {
    // The clip confines the clearing to the damaged area, so the rest of the last frame survives.
    SDL_RenderSetClipRect(target_, whole ? nullptr : &redrawn);
    SDL_SetRenderDrawColor(target_, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(target_, &bar);
    SDL_SetRenderDrawColor(target_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderFillRect(target_, &area);
  }
  SDL_RenderSetClipRect(target_, nullptr);
  // Matches the target, which has no clip now, so the first graphic drawn sets its own instead of
  // assuming one is in place.
  clip_ = {};
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);

  for (auto& [key, painted] : texts_) painted.used = false;
  drawnGraphics_ = 0;
  for (std::size_t i = 0; i < sketch.size(); ++i) {
    const ShownGraphic& shown = sketch[i];
    const Extent& extent = extents[i];
    // A graphic drawn in several areas passes through Shows several times; this flag lets it count
    // once.
    counted_ = false;
    if (whole) {
      DrawShown(shown, shown.clip, viewport);
      continue;
    }
    // Cut to each area it reaches; an inexact one lies inside a single area and is drawn whole.
    bool reached = false;
    for (const SDL_Rect& redrawn : redrawn_) {
      if (!SDL_HasIntersection(&redrawn, &extent.area)) continue;
      reached = true;
      if (!extent.exact) {
        DrawShown(shown, shown.clip, viewport);
        // Damage made this area hold the graphic's full extent and left no overlapping areas, so
        // going on could not find another one to draw.
        break;
      }
      SDL_Rect cut;
      if (SDL_IntersectRect(&shown.clip, &redrawn, &cut)) DrawShown(shown, cut, viewport);
    }
    if (!reached) {  // its pictures and text stay as if drawn
      // The dry pass marks text and pictures as used without drawing. Skipping it would let the
      // clean-up below discard the cached text of a graphic still on screen, to be painted again
      // later.
      dry_ = true;
      DrawShown(shown, shown.clip, viewport);
      dry_ = false;
    }
  }
  std::erase_if(texts_, [](const auto& entry) { return !entry.second.used; });
  translucent_.DropUnused();
  stretched_.DropUnused();  // before the pictures: a copy is keyed by its texture's address
  DropPictures();
  SDL_RenderSetClipRect(target_, nullptr);
  // The three are stored together after drawing, since Damage reads them as one description of the
  // frame on the target.
  drawn_ = std::move(sketch);
  drawnExtents_ = std::move(extents);
  drawnViewport_ = viewport;
}

void Renderer::DrawShown(const ShownGraphic& shown, const SDL_Rect& clip, const Viewport& viewport) {
  // `clip` may be just a cut of the graphic's clip. The full one is kept apart because the
  // stretched copies are asked for with it, so partial, whole and dry passes ask alike.
  ownClip_ = shown.clip;
  if (!dry_) {
    if (!SDL_RectEquals(&clip, &clip_)) SDL_RenderSetClipRect(target_, &clip);
    clip_ = clip;
  }
  const Placed placed{shown.toCanvas, shown.size};
  if (auto* image = dynamic_cast<const ui::Image*>(shown.graphic))
    DrawImage(*image, placed, viewport);
  else if (auto* text = dynamic_cast<const ui::Text*>(shown.graphic))
    DrawText(*text, placed, viewport);
}

const Renderer::Placed* Renderer::PlacedOf(const engine::GameObject& object) {
  // A null entry is remembered too: it marks an object without a RectTransform, which has no place
  // on the canvas.
  if (auto it = placed_.find(&object); it != placed_.end()) return it->second ? &*it->second : nullptr;
  std::optional<Placed> placed;
  if (auto rect = object.GetComponent<ui::RectTransform>()) {
    // Without a parent that has a RectTransform, the object is laid out against the reference
    // screen. Otherwise the parent is placed first, recursively, and the dereference holds because
    // that parent has the component.
    Placed parent{{}, {ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight}};
    if (auto above = object.Parent(); above && above->GetComponent<ui::RectTransform>()) parent = *PlacedOf(*above);
    placed = Placed{rect->LocalToCanvasIn(parent.toCanvas, parent.size), rect->SizeIn(parent.size)};
  }
  auto& entry = placed_[&object] = placed;
  return entry ? &*entry : nullptr;
}

std::optional<SDL_Rect> Renderer::ClipOf(const engine::GameObject& object, const Viewport& viewport) {
  if (auto it = clips_.find(&object); it != clips_.end()) return it->second;
  std::optional<SDL_Rect> clip = viewport.CanvasArea();
  // The parent's clip is the starting point, so masks narrow it on the way down, and an empty
  // result passes to everything below. With a parent clip from x = 0 to 100 and a mask from 80 to
  // 150, 80 to 100 remains. An object's own mask clips its own graphic as well.
  if (auto above = object.Parent()) clip = ClipOf(*above, viewport);
  auto mask = object.GetComponent<ui::RectMask>();
  const Placed* placed = mask && mask->Enabled() && clip ? PlacedOf(object) : nullptr;
  if (placed) {
    // The clip is an upright rectangle, so a turned mask cuts to the box around it, not to its
    // slanted edges.
    const SDL_Rect bounds = viewport.ToPixelRect(CanvasBounds(placed->toCanvas, placed->size));
    if (!SDL_IntersectRect(&*clip, &bounds, &*clip)) clip.reset();
  }
  return clips_[&object] = clip;
}

bool Renderer::Shows(const ui::Affine& toCanvas, const ui::Rect& local, const Viewport& viewport) {
  const SDL_Rect bounds = PixelBounds(toCanvas, local, viewport);
  // In a dry pass clip_ still belongs to whatever was drawn before, so the graphic's own clip is
  // tested instead.
  if (!SDL_HasIntersection(&bounds, dry_ ? &ownClip_ : &clip_)) return false;
  if (!dry_ && !counted_) ++drawnGraphics_;
  counted_ = true;
  return true;
}

const Renderer::SpriteTexture* Renderer::TextureFor(const ui::Sprite& sprite) {
  if (!sprite.texture || sprite.texture->file.empty()) return nullptr;
  const std::string file = sprite.texture->file.string();
  auto it = sprites_.find(file);
  if (it == sprites_.end()) {
    SpriteTexture loaded;
    SurfacePtr surface(IMG_Load(file.c_str()));
    if (surface) {
      loaded.texture.reset(SDL_CreateTextureFromSurface(target_, surface.get()));
      loaded.width = surface->w;
      loaded.height = surface->h;
    }
    if (loaded.texture) {
      SDL_SetTextureBlendMode(loaded.texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(loaded.texture.get(), SDL_ScaleModeLinear);
      Uint32 format = 0;
      if (SDL_QueryTexture(loaded.texture.get(), &format, nullptr, nullptr, nullptr) == 0) {
        loaded.opaque = !SDL_ISPIXELFORMAT_ALPHA(format);
        // A copy of the pixels in the texture's own format, kept when a target surface was given;
        // the stretched and turned drawing reads it, as a texture's pixels cannot simply be read
        // back.
        if (software_) loaded.pixels.reset(SDL_ConvertSurfaceFormat(surface.get(), format, 0));
      }
      loaded.bytes = static_cast<std::size_t>(loaded.width) * loaded.height * SDL_BYTESPERPIXEL(format);
      if (loaded.pixels) loaded.bytes += static_cast<std::size_t>(loaded.pixels->pitch) * loaded.pixels->h;
      // Both the texture and the copy count: a 512 x 512 picture at 4 bytes a pixel takes 1 MiB
      // for the texture and about as much again for the copy.
      pictureBytes_ += loaded.bytes;
    } else {
      base::log::Error("Cannot draw the picture " + file + ": " + SDL_GetError());
    }
    // A failed load is stored as well, without a texture. DropPictures leaves such entries in
    // place, so a bad file is tried and logged once per renderer.
    it = sprites_.emplace(file, std::move(loaded)).first;
  }
  it->second.drawnIn = frame_;
  return it->second.texture ? &it->second : nullptr;
}

std::vector<std::string> Renderer::KeptPictures() const {
  std::vector<std::string> files;
  for (const auto& [file, sprite] : sprites_)
    if (sprite.texture) files.push_back(file);
  return files;
}

void Renderer::DropPictures() {
  using Entry = decltype(sprites_)::iterator;
  auto drop = [this](Entry it) {
    pictureBytes_ -= it->second.bytes;
    return sprites_.erase(it);
  };
  // Pictures unused for kIdleFrames frames go whatever the limit says.
  for (auto it = sprites_.begin(); it != sprites_.end();)
    it = it->second.texture && frame_ - it->second.drawnIn >= kIdleFrames ? drop(it) : std::next(it);
  if (pictureBytes_ <= pictureLimit_) return;
  std::vector<Entry> idle;
  // Pictures of the current frame are spared, so the total can stay above the limit when one frame
  // needs more than that.
  for (auto it = sprites_.begin(); it != sprites_.end(); ++it)
    if (it->second.texture && it->second.drawnIn != frame_) idle.push_back(it);
  // Least recently drawn first. Dropping one by one relies on the container keeping iterators to
  // other entries valid after an erase. With a limit of 100, 130 held and idle pictures of 20, 15
  // and 10, the first two go, leaving 95.
  std::sort(idle.begin(), idle.end(), [](Entry a, Entry b) { return a->second.drawnIn < b->second.drawnIn; });
  for (Entry it : idle) {
    if (pictureBytes_ <= pictureLimit_) break;
    drop(it);
  }
}

// Picks one of three ways to draw: triangles for a radial fill, a rectangle for a plain colour, a
// copy for a picture. Dry passes follow the same branches so that they keep the cached copies a
// real draw would use.
void Renderer::DrawImage(const ui::Image& image, const Placed& placed, const Viewport& viewport) {
  if (!Shows(placed.toCanvas, {0, 0, placed.size.x, placed.size.y}, viewport)) return;
  const bool hasFile = image.sprite && image.sprite->texture && !image.sprite->texture->file.empty();
  const SpriteTexture* sprite = hasFile ? TextureFor(*image.sprite) : nullptr;
  if (hasFile && !sprite) return;
  const SDL_Rect source = sprite ? SourceRect(*image.sprite, sprite->width, sprite->height) : SDL_Rect{0, 0, 1, 1};
  const ui::Rect area = SpriteArea(image, placed.size, {static_cast<float>(source.w), static_cast<float>(source.h)});
  const ui::Affine& toCanvas = placed.toCanvas;
  const SDL_Color tint = ToSdl(image.DrawnColor());

  // Fractions of the area (y up) to pixels and texture coordinates.
  auto vertex = [&](ui::Vec2 unit) {
    const SDL_FPoint at =
        viewport.ToPixels(toCanvas.Apply({area.x + unit.x * area.width, area.y + unit.y * area.height}));
    SDL_FPoint uv{0, 0};
    // Texture rows run downwards while `unit` runs up, hence 1 - unit.y. The result is a fraction
    // of the whole texture, so a sprite inside a larger sheet gets its own part.
    if (sprite)
      uv = {(source.x + unit.x * source.w) / sprite->width, (source.y + (1 - unit.y) * source.h) / sprite->height};
    return SDL_Vertex{at, tint, uv};
  };
  SDL_Texture* texture = sprite ? sprite->texture.get() : nullptr;

  if (image.filled && image.fillMethod == ui::Image::FillMethod::Radial360) {
    const auto fan = RadialFan(image.fillAmount);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(fan.size());
    for (const auto& unit : fan) vertices.push_back(vertex(unit));
    // The triangles share the fan's first point: four points give 0 1 2 and 0 2 3. Fewer than
    // three points give none, and nothing is drawn.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    if (!indices.empty() && !dry_)
      SDL_RenderGeometry(target_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
    return;
  }
  const FillPart part = StraightFill(image);
  const ui::Rect shownArea = Within(area, part.area);
  if (shownArea.width <= 0 || shownArea.height <= 0) return;
  if (!sprite) {  // a solid rectangle as two triangles: exact under clipping at any size
    const ui::Rect& a = part.area;
    const SDL_Vertex vertices[] = {vertex({a.x, a.y}), vertex({a.x, a.y + a.height}),
                                   vertex({a.x + a.width, a.y + a.height}), vertex({a.x + a.width, a.y})};
    // Upright, a plain fill (opaque) or TranslucentFill covers the same pixels with the same
    // colours far faster. SDL's blended fill rounds differently from its triangles, so
    // translucent ones go through TranslucentFill, which blends as the triangles do.
    if (Upright(toCanvas)) {
      // Vertex 1 is the top left and vertex 3 the bottom right on screen. Edges at 10.7 and 20.2
      // cover the 10 pixels from 10 to 19; a rectangle too thin to cross a whole pixel disappears.
      const SDL_Rect covered = CoveredPixels(vertices[1].position, vertices[3].position);
      if (covered.w <= 0 || covered.h <= 0) return;
      if (dry_) {
        translucent_.Keep(tint);
        return;
      }
      if (tint.a < 255) {
        translucent_.Fill(covered, clip_, tint);
        return;
      }
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(target_, tint.r, tint.g, tint.b, tint.a);
      SDL_RenderFillRect(target_, &covered);
      // Later drawing expects blending to be on, as Paint set it.
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
      return;
    }
    const int indices[] = {0, 1, 2, 0, 2, 3};
    if (!dry_) SDL_RenderGeometry(target_, nullptr, vertices, 4, indices, 6);
    return;
  }
  const SDL_Rect shown = SubRect(source, part.sprite);
  if (shown.w <= 0 || shown.h <= 0) return;
  const Placement placement = Place(toCanvas, shownArea, viewport);
  const bool straight = Straight(placement);
  // The conditions here have to match the real drawing below, or copies still in use would not be
  // kept.
  if (dry_) {
    if (sprite->pixels && straight)
      stretched_.Keep(sprite->texture.get(), *sprite->pixels, shown, placement.destination, ownClip_);
    else if (!straight && placement.flip == SDL_FLIP_NONE)
      Turn(*sprite, shown, placement.destination, placement.angle, tint, true);
    return;
  }
  // Tint, alpha and blend mode belong to the texture, which images with other colours may share
  // through the cache, so they are set anew before the copies below.
  SDL_SetTextureColorMod(sprite->texture.get(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(sprite->texture.get(), tint.a);
  // A picture without alpha drawn fully opaque covers what lies below: a plain copy, far faster.
  SDL_SetTextureBlendMode(sprite->texture.get(),
                          sprite->opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // The cached stretch is tried first, then Turn, and SDL's own copy takes what both decline.
  if (sprite->pixels && straight &&
      stretched_.Copy(sprite->texture.get(), *sprite->pixels, shown, placement.destination, ownClip_))
    return;
  const bool blended = !(sprite->opaque && tint.a == 255);
  if (!straight && blended && placement.flip == SDL_FLIP_NONE &&
      Turn(*sprite, shown, placement.destination, placement.angle, tint, false))
    return;
  Copy(target_, sprite->texture.get(), &shown, placement);
}

// Blends a turned picture directly into the target's surface. With `keep` it draws nothing and
// just asks for the stretched picture. False means that the caller has to draw it another way.
bool Renderer::Turn(const SpriteTexture& sprite, const SDL_Rect& shown, const SDL_FRect& destination, double angle,
                    SDL_Color tint, bool keep) {
  if (!pixels_ || !sprite.pixels || !softwareRaster_ || !TurnsTinted(angle, tint) || !TurnsAsSdl()) return false;
  const SDL_Rect to = WholePixels(destination);
  if (to.w < 2 || to.h < 2) return false;
  // SDL turns the picture itself when the copy takes all of it unscaled, else a stretched copy.
  const bool whole = shown.x == 0 && shown.y == 0 && shown.w == sprite.width && shown.h == sprite.height;
  const bool unscaled = to.w == shown.w && to.h == shown.h;
  // A 64 x 64 picture drawn whole at 64 x 64 uses its own pixels, and at 96 x 96 a stretched
  // picture. A 32 x 32 part of a sheet drawn at 32 x 32 stops here and is left to SDL.
  if (unscaled && !whole) return false;
  const SDL_Surface* picture =
      unscaled ? sprite.pixels.get()
               : stretched_.StretchedPicture(sprite.texture.get(), *sprite.pixels, shown, to.w, to.h);
  if (!picture || keep) return picture != nullptr;
  SDL_RenderFlush(target_);  // what is queued lies underneath
  // Writing to the surface bypasses SDL's clip rectangle, so the clip is passed along.
  return BlendTurned(*pixels_, clip_, *picture, destination, angle, tint);
}

Renderer::PaintedText& Renderer::PaintedFor(const ui::Text& text, TextStyle style) {
  auto it = texts_.find(&text);
  // The key is an address, which a new text may take over after an old one is destroyed; the owner
  // check catches that, and the style check catches changed content. A text that could not be
  // painted is stored too and not tried again until its style changes.
  if (it != texts_.end() && it->second.owner.Get() == &text && it->second.style == style) return it->second;
  PaintedText painted;
  painted.owner = engine::RefTo(&text);
  if (fonts_) {
    TextBlock block = PaintText(*fonts_, style);
    painted.width = block.width;
    painted.height = block.height;
    if (block.surface) {
      painted.texture.reset(SDL_CreateTextureFromSurface(target_, block.surface.get()));
      if (painted.texture) {
        SDL_SetTextureBlendMode(painted.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(painted.texture.get(), SDL_ScaleModeLinear);
      }
    }
  }
  painted.style = std::move(style);
  return texts_.insert_or_assign(&text, std::move(painted)).first->second;
}

void Renderer::DrawText(const ui::Text& text, const Placed& placed, const Viewport& viewport) {
  if (text.text.empty()) return;
  const ui::Vec2 size = placed.size;
  PaintedText& painted = PaintedFor(text, StyleOf(text, size.x));
  // Marked before the visibility test, so a text outside its clip stays cached while it remains in
  // the sketch.
  painted.used = true;
  if (!painted.texture) return;
  const ui::Rect box = TextBox(text, size, painted.width, painted.height);
  // The text is painted in its own colours; the tint and the alpha apply to all of them.
  if (!Shows(placed.toCanvas, box, viewport) || dry_) return;
  SDL_SetTextureColorMod(painted.texture.get(), Channel(text.tint.r), Channel(text.tint.g), Channel(text.tint.b));
  SDL_SetTextureAlphaMod(painted.texture.get(), Channel(text.DrawnColor().a));
  Copy(target_, painted.texture.get(), nullptr, Place(placed.toCanvas, box, viewport));
}

}  // namespace desktop
