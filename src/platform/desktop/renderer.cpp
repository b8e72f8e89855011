/*
 * Draws the UI's images and texts through an SDL renderer. A frame has two halves: Sketch walks
 * the draw order and records what shows, with its transform, size and clip, and Paint clears the
 * target and draws that record. Comparing a new sketch with the last painted one lets an unchanged
 * frame skip the painting. Placements and clips are cached for one sketch only, while textures of
 * texts and pictures live on between frames and are pruned at the end of Paint. The UI's y axis
 * points up and SDL's down, which is why several helpers flip y.
 */
#include "platform/desktop/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/desktop/image_layout.h"
#include "platform/log/log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace desktop {
namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979;

// Clamped before the cast, as a value outside 0 to 255 would not fit a Uint8. 0.5 becomes 127.5,
// which rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const ui::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// A rectangle of an object's own space as an SDL destination: the box before rotation, the
// angle (clockwise on screen) and a mirror when the transform flips.
struct Placement {
  SDL_FRect destination{};
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
};

Placement Place(const ui::Affine& toCanvas, const ui::Rect& local, const Viewport& viewport) {
  // SDL turns a picture about the middle of its destination, so the unrotated box is built around
  // the transformed centre. The lengths of (a, b) and (c, d) are the scales of the two axes.
  const ui::Vec2 center = toCanvas.Apply(local.Center());
  const float scaleX = std::hypot(toCanvas.a, toCanvas.b), scaleY = std::hypot(toCanvas.c, toCanvas.d);
  const SDL_FPoint at = viewport.ToPixels(center);
  const float w = local.width * scaleX * viewport.scale, h = local.height * scaleY * viewport.scale;
  Placement p;
  p.destination = {at.x - w / 2, at.y - h / 2, w, h};
  // Negated because a positive angle turns counter-clockwise with y up but clockwise in SDL: a =
  // 0, b = 1 gives -90.
  p.angle = -std::atan2(toCanvas.b, toCanvas.a) * kDegrees;
  // A negative determinant means a mirror. The angle already follows the x axis, so what remains
  // is a flip of the y axis: a = -1, d = 1 becomes a half turn plus a vertical flip, which
  // together mirror left and right.
  if (toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c < 0) p.flip = SDL_FLIP_VERTICAL;
  return p;
}

// The tolerance is in degrees and keeps rounding noise in the angle from sending a picture down
// the rotating path.
bool Straight(const Placement& p) { return std::fabs(p.angle) < 1e-3 && p.flip == SDL_FLIP_NONE; }

// A null `source` takes the whole texture. The null centre given to SDL_RenderCopyExF means the
// middle of the destination, as Place assumes.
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
  // A sprite without a rectangle of its own uses the whole texture.
  if (r.width <= 0 || r.height <= 0) return {0, 0, textureWidth, textureHeight};
  const int x = std::clamp(static_cast<int>(std::lround(r.x)), 0, textureWidth);
  const int w = std::clamp(static_cast<int>(std::lround(r.width)), 0, textureWidth - x);
  // The sprite's y counts from the bottom edge: in a texture 100 high, y = 10 with height 30 gives
  // top = 60. The position is clamped first and the size then limited to what is left, so the
  // source never leaves the texture.
  const int top = std::clamp(static_cast<int>(std::lround(textureHeight - (r.y + r.height))), 0, textureHeight);
  const int h = std::clamp(static_cast<int>(std::lround(r.height)), 0, textureHeight - top);
  return {x, top, w, h};
}

// The part (fractions, y up) of a top-down source rectangle.
SDL_Rect SubRect(const SDL_Rect& source, const ui::Rect& part) {
  // Edges are rounded rather than sizes, so adjoining parts share an edge: the halves of a source
  // 5 wide run from 0 to 3 and from 3 to 5, with no gap or overlap.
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
  // Corners at x = 10.7 and 20.2 cover pixels 10 to 19, a width of 10.
  const int x0 = static_cast<int>(topLeft.x), y0 = static_cast<int>(topLeft.y);
  return {x0, y0, static_cast<int>(bottomRight.x) - x0, static_cast<int>(bottomRight.y) - y0};
}

// Whole pixels covering a rectangle of an object's own space, as drawn.
SDL_Rect PixelBounds(const ui::Affine& toCanvas, const ui::Rect& local, const Viewport& viewport) {
  // Infinite starting bounds let the first corner set all four edges.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const ui::Vec2 corner :
       {ui::Vec2{local.x, local.y}, ui::Vec2{local.x + local.width, local.y}, ui::Vec2{local.x, local.y + local.height},
        ui::Vec2{local.x + local.width, local.y + local.height}}) {
    const SDL_FPoint at = viewport.ToPixels(toCanvas.Apply(corner));
    x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
  }
  // One pixel is added on each side, so rounding cannot make Shows reject a graphic that just
  // touches the clip: 10.2 to 20.7 becomes left 9, width 13.
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
}

// The axis-aligned box around a rectangle of `size` placed by `toCanvas`.
ui::Rect CanvasBounds(const ui::Affine& toCanvas, ui::Vec2 size) {
  // The four corners are enough, because an affine transform keeps straight edges straight.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const ui::Vec2 corner : {ui::Vec2{0, 0}, ui::Vec2{size.x, 0}, ui::Vec2{size.x, size.y}, ui::Vec2{0, size.y}}) {
    const ui::Vec2 at = toCanvas.Apply(corner);
    x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// `part` is in fractions of `outer`: the right half of {10, 0, 200, 50} is {110, 0, 100, 50}.
ui::Rect Within(const ui::Rect& outer, const ui::Rect& part) {
  return {outer.x + part.x * outer.width, outer.y + part.y * outer.height, part.width * outer.width,
          part.height * outer.height};
}

}  // namespace

std::size_t PictureCacheLimit(const char* setting) {
  if (!setting) return Renderer::kDefaultPictureCacheBytes;
  unsigned long long megabytes = 0;
  const char* end = setting + std::strlen(setting);
  const auto [at, error] = std::from_chars(setting, end, megabytes);
  // The number must fill the whole setting: "64" passes, while "64MB", " 64", "-1" and an empty
  // setting get the warning and the default.
  if (error != std::errc() || at != end || at == setting) {
    platform::log::Warning(std::string("LEXIQUOR_PICTURE_CACHE_MB is not a number of megabytes: '") + setting + "'");
    return Renderer::kDefaultPictureCacheBytes;
  }
  constexpr auto kMost = std::numeric_limits<std::size_t>::max();
  // Saturates instead of shifting bits out. With a 32-bit size_t, 4096 megabytes would otherwise
  // wrap round to 0.
  return megabytes > (kMost >> 20) ? kMost : static_cast<std::size_t>(megabytes) << 20;
}

// Giving `pixels` marks the target as drawn in software; TextureFor then keeps a pixel copy of
// each picture for stretched_ to read.
Renderer::Renderer(SDL_Renderer* target, SDL_Surface* pixels)
    : target_(target),
      software_(pixels != nullptr),
      fonts_(FontSet::Shared()),
      translucent_(target, pixels),
      stretched_(target, pixels) {
  pictureLimit_ = PictureCacheLimit(std::getenv("LEXIQUOR_PICTURE_CACHE_MB"));
}

Renderer::~Renderer() = default;

void Renderer::DrawFrame(const Viewport& viewport) { Paint(viewport, Sketch(viewport)); }

bool Renderer::DrawFrameIfChanged(const Viewport& viewport) {
  std::vector<ShownGraphic> sketch = Sketch(viewport);
  // drawnViewport_ is empty until the first Paint, so the first call paints even an empty sketch.
  // The sketch is made in either case; only the painting is saved.
  if (drawnViewport_ && *drawnViewport_ == viewport && sketch == drawn_) return false;
  Paint(viewport, std::move(sketch));
  return true;
}

std::vector<ShownGraphic> Renderer::Sketch(const Viewport& viewport) {
  // Both caches are keyed by an object's address and must start empty, since objects can move or
  // die between frames.
  placed_.clear();
  clips_.clear();
  std::vector<ShownGraphic> sketch;
  for (const auto& graphic : ui::EventSystem::DrawOrder()) {
    if (!graphic || graphic->DrawnColor().a <= 0) continue;
    // Paint draws only these two kinds; any other would change the sketch without changing the
    // picture.
    if (!dynamic_cast<const ui::Image*>(graphic.Get()) && !dynamic_cast<const ui::Text*>(graphic.Get())) continue;
    const engine::GameObject* owner = graphic->Owner().Get();
    const Placed* placed = owner ? PlacedOf(*owner) : nullptr;
    // No clip means that nothing of the object can show. A non-null `placed` implies an owner, so
    // both dereferences hold.
    const std::optional<SDL_Rect> clip = placed ? ClipOf(*owner, viewport) : std::nullopt;
    if (clip) sketch.push_back(ShownGraphic::Of(*graphic, placed->toCanvas, placed->size, *clip));
  }
  return sketch;
}

void Renderer::Paint(const Viewport& viewport, std::vector<ShownGraphic> sketch) {
  // Counts painted frames only, so pictures do not age towards DropPictures while
  // DrawFrameIfChanged keeps skipping.
  ++frame_;
  // The last clip would cut the clearing below. The empty clip_ equals no clip that has an area,
  // so the first such graphic sets SDL's clip again.
  SDL_RenderSetClipRect(target_, nullptr);
  clip_ = {};
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  // Black only where the canvas leaves bars: a full clear under it would fill every pixel twice.
  const SDL_Rect area = viewport.CanvasArea();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(target_, &width, &height);
  // In a 1000 by 800 output with the canvas at {0, 100, 1000, 600}, the upper and lower bars are
  // each 100 high and the side bars have no width, so they are skipped.
  const SDL_Rect bars[] = {{0, 0, width, area.y},
                           {0, area.y + area.h, width, height - area.y - area.h},
                           {0, area.y, area.x, area.h},
                           {area.x + area.w, area.y, width - area.x - area.w, area.h}};
  SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(target_, &bar);
  SDL_SetRenderDrawColor(target_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
  SDL_RenderFillRect(target_, &area);
  // The drawing below counts on blending being on; DrawImage restores it after its one opaque
  // fill.
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);

  // Mark and sweep: DrawText marks the paintings it uses, and those still unmarked after the loop
  // are erased.
  for (auto& [key, painted] : texts_) painted.used = false;
  drawnGraphics_ = 0;
  for (const ShownGraphic& shown : sketch) {
    // Neighbours with the same clip need no new SDL call. clip_ has to be current before the draw,
    // because Shows, translucent_ and stretched_ work from it.
    if (!SDL_RectEquals(&shown.clip, &clip_)) SDL_RenderSetClipRect(target_, &shown.clip);
    clip_ = shown.clip;
    const Placed placed{shown.toCanvas, shown.size};
    if (auto* image = dynamic_cast<const ui::Image*>(shown.graphic))
      DrawImage(*image, placed, viewport);
    else if (auto* text = dynamic_cast<const ui::Text*>(shown.graphic))
      DrawText(*text, placed, viewport);
  }
  std::erase_if(texts_, [](const auto& entry) { return !entry.second.used; });
  translucent_.DropUnused();
  stretched_.DropUnused();  // before the pictures: a copy is keyed by its texture's address
  DropPictures();
  SDL_RenderSetClipRect(target_, nullptr);
  // Becomes the reference for the next DrawFrameIfChanged, whether this frame came from there or
  // from DrawFrame.
  drawn_ = std::move(sketch);
  drawnViewport_ = viewport;
}

// Places an object by placing its ancestors first, each one once per sketch. An object without a
// RectTransform yields null, and that result is cached too.
const Renderer::Placed* Renderer::PlacedOf(const engine::GameObject& object) {
  if (auto it = placed_.find(&object); it != placed_.end()) return it->second ? &*it->second : nullptr;
  std::optional<Placed> placed;
  if (auto rect = object.GetComponent<ui::RectTransform>()) {
    Placed parent{{}, {ui::Screen::kReferenceWidth, ui::Screen::kReferenceHeight}};
    // A parent without a RectTransform ends the chain: the object is then placed on the reference
    // canvas like a root. A parent that has one never yields null here.
    if (auto above = object.Parent(); above && above->GetComponent<ui::RectTransform>()) parent = *PlacedOf(*above);
    placed = Placed{rect->LocalToCanvasIn(parent.toCanvas, parent.size), rect->SizeIn(parent.size)};
  }
  // Sketch holds the returned pointer across ClipOf, which can add entries, so placed_ must keep
  // its elements in place as it grows.
  auto& entry = placed_[&object] = placed;
  return entry ? &*entry : nullptr;
}

std::optional<SDL_Rect> Renderer::ClipOf(const engine::GameObject& object, const Viewport& viewport) {
  if (auto it = clips_.find(&object); it != clips_.end()) return it->second;
  // A root starts from the canvas area; any other object starts from its parent's clip, which
  // already includes that area. An empty parent clip therefore hides all descendants.
  std::optional<SDL_Rect> clip = viewport.CanvasArea();
  if (auto above = object.Parent()) clip = ClipOf(*above, viewport);
  auto mask = object.GetComponent<ui::RectMask>();
  const Placed* placed = mask && mask->Enabled() && clip ? PlacedOf(object) : nullptr;
  if (placed) {
    // SDL clips to upright rectangles only, so a rotated mask cuts to the box around it, not to
    // its own edges.
    const SDL_Rect bounds = viewport.ToPixelRect(CanvasBounds(placed->toCanvas, placed->size));
    if (!SDL_IntersectRect(&*clip, &bounds, &*clip)) clip.reset();
  }
  return clips_[&object] = clip;
}

// Relies on the clip_ that Paint has just set, and counts the graphic as drawn when it passes.
bool Renderer::Shows(const ui::Affine& toCanvas, const ui::Rect& local, const Viewport& viewport) {
  const SDL_Rect bounds = PixelBounds(toCanvas, local, viewport);
  if (!SDL_HasIntersection(&bounds, &clip_)) return false;
  ++drawnGraphics_;
  return true;
}

const Renderer::SpriteTexture* Renderer::TextureFor(const ui::Sprite& sprite) {
  if (!sprite.texture || sprite.texture->file.empty()) return nullptr;
  const std::string file = sprite.texture->file.string();
  auto it = sprites_.find(file);
  // A file that fails to load still gets an entry, without a texture, so it is tried and logged
  // only once; DropPictures leaves such entries alone.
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
        // Judged by the format SDL chose for the texture. DrawImage uses it to turn blending off
        // for pictures that cannot show anything through.
        loaded.opaque = !SDL_ISPIXELFORMAT_ALPHA(format);
        if (software_) loaded.pixels.reset(SDL_ConvertSurfaceFormat(surface.get(), format, 0));
      }
      // Widened before multiplying, so a large picture cannot overflow an int. 1024 by 512 at 4
      // bytes is 2097152 bytes; the software copy is added on top.
      loaded.bytes = static_cast<std::size_t>(loaded.width) * loaded.height * SDL_BYTESPERPIXEL(format);
      if (loaded.pixels) loaded.bytes += static_cast<std::size_t>(loaded.pixels->pitch) * loaded.pixels->h;
      pictureBytes_ += loaded.bytes;
    } else {
      platform::log::Error("Cannot draw the picture " + file + ": " + SDL_GetError());
    }
    it = sprites_.emplace(file, std::move(loaded)).first;
  }
  // Marks the picture as used in this frame, which protects it from both passes of DropPictures.
  it->second.drawnIn = frame_;
  return it->second.texture ? &it->second : nullptr;
}

std::vector<std::string> Renderer::KeptPictures() const {
  std::vector<std::string> files;
  for (const auto& [file, sprite] : sprites_)
    if (sprite.texture) files.push_back(file);
  return files;
}

// Works in two passes: pictures idle for kIdleFrames go whatever the total is, then, if the total
// is still over the limit, the longest unused go first.
void Renderer::DropPictures() {
  using Entry = decltype(sprites_)::iterator;
  auto drop = [this](Entry it) {
    // Subtracted before the erase, which destroys the entry holding the size.
    pictureBytes_ -= it->second.bytes;
    return sprites_.erase(it);
  };
  for (auto it = sprites_.begin(); it != sprites_.end();)
    it = it->second.texture && frame_ - it->second.drawnIn >= kIdleFrames ? drop(it) : std::next(it);
  if (pictureBytes_ <= pictureLimit_) return;
  std::vector<Entry> idle;
  // Pictures drawn in this frame are spared, so the total can stay above the limit when they alone
  // exceed it.
  for (auto it = sprites_.begin(); it != sprites_.end(); ++it)
    if (it->second.texture && it->second.drawnIn != frame_) idle.push_back(it);
  std::sort(idle.begin(), idle.end(), [](Entry a, Entry b) { return a->second.drawnIn < b->second.drawnIn; });
  // Each erase must leave the other collected iterators valid, which sprites_ has to guarantee.
  for (Entry it : idle) {
    if (pictureBytes_ <= pictureLimit_) break;
    drop(it);
  }
}

void Renderer::DrawImage(const ui::Image& image, const Placed& placed, const Viewport& viewport) {
  // Checked before TextureFor, so a picture outside the clip is neither loaded nor kept from
  // ageing.
  if (!Shows(placed.toCanvas, {0, 0, placed.size.x, placed.size.y}, viewport)) return;
  const bool hasFile = image.sprite && image.sprite->texture && !image.sprite->texture->file.empty();
  const SpriteTexture* sprite = hasFile ? TextureFor(*image.sprite) : nullptr;
  // A picture that cannot be loaded draws nothing; without this it would appear as a solid
  // rectangle in the tint.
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
    // In a texture 40 wide, a source at x = 10 with width 20 maps unit.x = 0.5 to 20 / 40 = 0.5.
    // unit.y is flipped because texture rows count downwards.
    if (sprite)
      uv = {(source.x + unit.x * source.w) / sprite->width, (source.y + (1 - unit.y) * source.h) / sprite->height};
    return SDL_Vertex{at, tint, uv};
  };
  SDL_Texture* texture = sprite ? sprite->texture.get() : nullptr;

  if (image.filled && image.fillMethod == ui::Image::FillMethod::Radial360) {
    const auto fan = RadialFan(image.fillAmount);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const auto& unit : fan) vertices.push_back(vertex(unit));
    // All triangles share the first point: five points give (0,1,2), (0,2,3) and (0,3,4). Fewer
    // than three give none, and nothing is drawn.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    if (!indices.empty())
      SDL_RenderGeometry(target_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
    return;
  }
  // part.area is the share of the drawn area to fill and part.sprite the matching share of the
  // source, so a partial fill cuts the picture instead of squeezing it.
  const FillPart part = StraightFill(image);
  const ui::Rect shownArea = Within(area, part.area);
  if (shownArea.width <= 0 || shownArea.height <= 0) return;
  if (!sprite) {  // a solid rectangle as two triangles: exact under clipping at any size
    const ui::Rect& a = part.area;
    // Runs from bottom left to top left, top right and bottom right, so vertices 1 and 3 are the
    // screen corners that CoveredPixels expects.
    const SDL_Vertex vertices[] = {vertex({a.x, a.y}), vertex({a.x, a.y + a.height}),
                                   vertex({a.x + a.width, a.y + a.height}), vertex({a.x + a.width, a.y})};
    // Upright, a plain fill (opaque) or TranslucentFill covers the same pixels with the same
    // colours far faster. SDL's blended fill rounds differently from its triangles, so
    // translucent ones go through TranslucentFill, which blends as the triangles do.
    if (Upright(toCanvas)) {
      const SDL_Rect covered = CoveredPixels(vertices[1].position, vertices[3].position);
      if (covered.w <= 0 || covered.h <= 0) return;
      if (tint.a < 255) {
        translucent_.Fill(covered, clip_, tint);
        return;
      }
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(target_, tint.r, tint.g, tint.b, tint.a);
      SDL_RenderFillRect(target_, &covered);
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
      return;
    }
    const int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(target_, nullptr, vertices, 4, indices, 6);
    return;
  }
  const SDL_Rect shown = SubRect(source, part.sprite);
  // Rounding can leave no texels: a tenth of a source 4 wide rounds to 0.
  if (shown.w <= 0 || shown.h <= 0) return;
  // Tint, alpha and blend mode stay on the texture, and images showing the same file share it, so
  // each draw sets all three again.
  SDL_SetTextureColorMod(sprite->texture.get(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(sprite->texture.get(), tint.a);
  // A picture without alpha drawn fully opaque covers what lies below: a plain copy, far faster.
  SDL_SetTextureBlendMode(sprite->texture.get(),
                          sprite->opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const Placement placement = Place(toCanvas, shownArea, viewport);
  // The direct copy handles unrotated, unmirrored pictures only; when it returns false, SDL draws
  // the picture below.
  if (sprite->pixels && Straight(placement) &&
      stretched_.Copy(sprite->texture.get(), *sprite->pixels, shown, placement.destination, clip_))
    return;
  Copy(target_, sprite->texture.get(), &shown, placement);
}

Renderer::PaintedText& Renderer::PaintedFor(const ui::Text& text, TextStyle style) {
  auto it = texts_.find(&text);
  // The address alone is not enough, since a new text can be created where a dead one was; the
  // owner reference tells them apart. Any change of style also forces a repaint.
  if (it != texts_.end() && it->second.owner.Get() == &text && it->second.style == style) return it->second;
  PaintedText painted;
  painted.owner = engine::RefTo(&text);
  // Without fonts or a texture the entry is stored all the same, so the attempt is not repeated
  // each frame while the style stays the same.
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
  // Returns before the painting is marked, so the old texture of a text that became empty is
  // dropped at the end of this frame.
  if (text.text.empty()) return;
  const ui::Vec2 size = placed.size;
  PaintedText& painted = PaintedFor(text, StyleOf(text, size.x));
  // Marked before the checks below, so a text without a texture or outside the clip keeps its
  // entry and is not painted anew each frame.
  painted.used = true;
  if (!painted.texture) return;
  // The alignment values form a grid of three columns and three rows from the top: 5 gives column
  // 2, row 1, which is right and middle.
  const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  const float w = static_cast<float>(painted.width), h = static_cast<float>(painted.height);
  // Text wider than its box overhangs: 120 wide in a box of 100, centred, starts at -10.
  const float x = column == 0 ? 0 : column == 1 ? (size.x - w) / 2 : size.x - w;
  const float y = row == 0 ? size.y - h : row == 1 ? (size.y - h) / 2 : 0;
  // The text is painted in its own colours; the tint and the alpha apply to all of them.
  if (!Shows(placed.toCanvas, {x, y, w, h}, viewport)) return;
  SDL_SetTextureColorMod(painted.texture.get(), Channel(text.tint.r), Channel(text.tint.g), Channel(text.tint.b));
  SDL_SetTextureAlphaMod(painted.texture.get(), Channel(text.DrawnColor().a));
  Copy(target_, painted.texture.get(), nullptr, Place(placed.toCanvas, {x, y, w, h}, viewport));
}

}  // namespace desktop
