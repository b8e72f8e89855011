/*
 * Compares frames from the desktop renderer, pixel by pixel, with the same scene drawn by plain
 * SDL calls, and checks which graphics are drawn at all. The sprite and rectangle tests build a
 * canvas, draw it, repeat the drawing on a software renderer of the canvas's size and demand zero
 * differing pixels. The other tests count drawn graphics under a scrolling mask and check that a
 * frame overwrites whatever its target held. Canvas coordinates run upward from the bottom left,
 * pixel rows downward, so the reference drawings must flip y.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "desktop/offscreen.h"
#include "desktop/renderer.h"
#include "desktop/viewport.h"
#include "engine/ui/event_system.h"
#include "support/desktop_fixture.h"
#include "support/scratch_folder.h"

using pixels::AtCanvas;
using pixels::Near;

namespace {

// A rectangle by centre and size in canvas units. The centre is relative to the canvas even when
// masked, so a test that puts it in a window must subtract the window's corner.
struct SolidCase {
  ui::Vec2 center, size;
  bool masked;
};

// Copies a surface of four bytes per pixel into a tightly packed picture.
desktop::Picture PixelsOf(const SDL_Surface& surface) {
  desktop::Picture picture{surface.w, surface.h,
                           std::vector<std::uint32_t>(static_cast<size_t>(surface.w) * surface.h)};
  // Row by row, because the surface's pitch may be wider than its pixels.
  for (int y = 0; y < surface.h; ++y)
    std::memcpy(&picture.argb[static_cast<size_t>(y) * surface.w],
                static_cast<const Uint8*>(surface.pixels) + y * surface.pitch, static_cast<size_t>(surface.w) * 4);
  return picture;
}

// Compares the colour bits and ignores the top alpha byte. Both pictures must have the same size,
// since the loop runs over the first and indexes the second.
int Differing(const desktop::Picture& a, const desktop::Picture& b) {
  int differing = 0;
  for (size_t i = 0; i < a.argb.size(); ++i) differing += (a.argb[i] & 0xFFFFFF) != (b.argb[i] & 0xFFFFFF);
  return differing;
}

// The frame as the two triangles of each rectangle would draw it, at one canvas unit per pixel.
desktop::Picture DrawnAsTriangles(const std::vector<SolidCase>& cases, ui::Color color, ui::Rect mask) {
  desktop::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
  // The renderer draws into the surface's memory, so the surface is declared first and destroyed
  // last.
  desktop::RendererPtr target(SDL_CreateSoftwareRenderer(surface.get()));
  const auto& bg = desktop::Renderer::kBackground;
  SDL_SetRenderDrawColor(target.get(), bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(target.get());
  SDL_SetRenderDrawBlendMode(target.get(), SDL_BLENDMODE_BLEND);
  const desktop::Viewport view = desktop::Viewport::Fit(1080, 1920);
  // Rounded to the nearest byte: an alpha of 0.5 is 127.5 and becomes 128. Truncating would shift
  // colours by one and break an exact comparison.
  const SDL_Color c{static_cast<Uint8>(std::lround(color.r * 255)), static_cast<Uint8>(std::lround(color.g * 255)),
                    static_cast<Uint8>(std::lround(color.b * 255)), static_cast<Uint8>(std::lround(color.a * 255))};
  const SDL_Rect clip = view.ToPixelRect(mask);
  for (const SolidCase& s : cases) {
    // Set anew for each rectangle, as a clip stays in force until it is replaced; null lifts it.
    SDL_RenderSetClipRect(target.get(), s.masked ? &clip : nullptr);
    const float l = s.center.x - s.size.x / 2, r = s.center.x + s.size.x / 2;
    const float b = s.center.y - s.size.y / 2, t = s.center.y + s.size.y / 2;
    const SDL_Vertex v[] = {{view.ToPixels({l, b}), c, {}},
                            {view.ToPixels({l, t}), c, {}},
                            {view.ToPixels({r, t}), c, {}},
                            {view.ToPixels({r, b}), c, {}}};
    // Both triangles share the diagonal from bottom left to top right.
    const int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(target.get(), nullptr, v, 4, indices, 6);
  }
  // SDL may queue drawing commands; presenting runs them, so the surface must not be read before
  // this.
  SDL_RenderPresent(target.get());
  return PixelsOf(*surface);
}

// A 37 x 23 picture of gradients, with an alpha channel (varying) or without.
std::filesystem::path GradientPng(const std::filesystem::path& folder, bool alpha) {
  desktop::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, alpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB888));
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) {
      const SDL_Rect dot{x, y, 1, 1};
      // The factors keep the channels within a byte: x up to 36 gives 252 and an alpha of 220, y
      // up to 22 gives 242. Without an alpha channel in the format, the last value is dropped.
      SDL_FillRect(surface.get(), &dot,
                   SDL_MapRGBA(surface->format, x * 7, y * 11, (x * y) % 256, static_cast<Uint8>(40 + x * 5)));
    }
  const auto file = folder / (alpha ? "alpha.png" : "solid.png");
  EXPECT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << IMG_GetError();
  return file;
}

// One sprite to draw; alpha selects which of the two gradient files it uses, and the centre is
// relative to the canvas.
struct SpriteCase {
  bool alpha;
  ui::Vec2 center, size;
  ui::Color color;
  bool masked;
};

}  // namespace

using DesktopDrawCost = DesktopFixture;

TEST_F(DesktopDrawCost, SpritesDrawExactlyAsSdlsScaledCopiesOfThem) {
  const ScratchFolder folder;
  const std::filesystem::path files[] = {GradientPng(folder.path(), false), GradientPng(folder.path(), true)};
  // The fractional size puts the mask's far edges between pixels, so the rounding of the clip is
  // tested too.
  const ui::Rect mask{200, 200, 300.5f, 400.25f};
  const std::vector<SpriteCase> cases = {
      {false, {300.3f, 1500.7f}, {333.3f, 201.6f}, ui::Color::White(), false},      // stretched, fractional edges
      {false, {700, 1500}, {120.5f, 80.25f}, ui::Color::Rgb(200, 100, 50), false},  // tinted
      {false, {800, 1100}, {250, 150}, {1, 1, 1, 0.5f}, false},                     // translucent
      {false, {10.5f, 900}, {100, 70}, ui::Color::White(), false},                  // past the left edge
      {false, {518.5f, 1011.5f}, {37, 23}, ui::Color::White(), false},              // at its own size
      {true, {500, 700}, {30.4f, 18.2f}, ui::Color::White(), false},                // shrunk
      {true, {300, 1000}, {410.7f, 260.2f}, {0.5f, 1, 0.8f, 0.7f}, false},          // tinted and translucent
      {true, {900, 15}, {150.5f, 90}, ui::Color::White(), false},                   // past the bottom edge
      {true, {260, 380}, {200.5f, 150.5f}, ui::Color::White(), true},               // cut by a mask
      {false, {400, 250}, {150, 150}, ui::Color::Rgb(90, 200, 255), true},          // cut by a mask
  };
  auto canvas = ui::CreateCanvas("Canvas");
  // Placed by its centre, 350.25 across and 400.125 up, which brings its bottom left corner to
  // (200, 200).
  auto window = Place("Window", canvas, {mask.x + mask.width / 2, mask.y + mask.height / 2}, {mask.width, mask.height});
  window->AddComponent<ui::RectMask>();
  for (size_t i = 0; i < cases.size(); ++i) {
    const SpriteCase& c = cases[i];
    auto texture = std::make_shared<ui::Texture>();
    // These must agree with the size of the picture that GradientPng writes.
    texture->width = 37;
    texture->height = 23;
    // The flag serves as the index: false is the file without alpha, true the one with it.
    texture->file = files[c.alpha];
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->texture = texture;
    // A child of the window is placed from the window's corner, so the masked sprite centred at
    // (260, 380) goes to (60, 180).
    const ui::Vec2 at = c.masked ? ui::Vec2{c.center.x - mask.x, c.center.y - mask.y} : c.center;
    auto image = ui::CreateUiObject("Sprite" + std::to_string(i), c.masked ? window : canvas);
    ui::RectOf(image)->Place({0, 0}, c.size, at);
    auto graphic = image->AddComponent<ui::Image>();
    graphic->sprite = sprite;
    graphic->color = c.color;
  }
  const desktop::Picture drawn = Draw();

  // The same copies made with SDL alone.
  desktop::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
  desktop::RendererPtr target(SDL_CreateSoftwareRenderer(surface.get()));
  const auto& bg = desktop::Renderer::kBackground;
  SDL_SetRenderDrawColor(target.get(), bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(target.get());
  desktop::TexturePtr textures[2];
  for (int i = 0; i < 2; ++i) {
    desktop::SurfacePtr loaded(IMG_Load(files[i].c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    textures[i].reset(SDL_CreateTextureFromSurface(target.get(), loaded.get()));
    // Set on both textures, because the picture without alpha is also drawn translucent and needs
    // blending for that.
    SDL_SetTextureBlendMode(textures[i].get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(textures[i].get(), SDL_ScaleModeLinear);
  }
  const SDL_Rect clip = desktop::Viewport::Fit(1080, 1920).ToPixelRect(mask);
  for (const SpriteCase& c : cases) {
    SDL_Texture* texture = textures[c.alpha].get();
    // Colour and alpha modulation stay on the texture, which several cases share, so both are set
    // for each case.
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(std::lround(c.color.r * 255)),
                           static_cast<Uint8>(std::lround(c.color.g * 255)),
                           static_cast<Uint8>(std::lround(c.color.b * 255)));
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(c.color.a * 255)));
    SDL_RenderSetClipRect(target.get(), c.masked ? &clip : nullptr);
    // Turns the centre into a top left corner with y running down. For the first case the top is
    // 1920 - 1500.7 - 100.8 = 318.5.
    const SDL_FRect to{c.center.x - c.size.x / 2, 1920 - c.center.y - c.size.y / 2, c.size.x, c.size.y};
    SDL_RenderCopyF(target.get(), texture, nullptr, &to);
  }
  SDL_RenderPresent(target.get());
  EXPECT_EQ(Differing(drawn, PixelsOf(*surface)), 0);
}

TEST_F(DesktopDrawCost, UprightSolidRectanglesCoverExactlyThePixelsAndColoursOfTheirTriangles) {
  const ui::Rect mask{300, 300, 400.5f, 300.25f};
  const std::vector<SolidCase> cases = {
      {{100.5f, 1800.25f}, {60.3f, 40.7f}, false},                                         // fractional edges
      {{540, 960}, {101.75f, 33.5f}, false},       {{560, 970}, {300.5f, 320.5f}, false},  // over the one before
      {{-10.4f, 1000.6f}, {80.2f, 50.9f}, false},  // past the left edge of the canvas
      {{1075.7f, 10.3f}, {30.9f, 40.1f}, false},   // past the right and bottom edges
      {{320.4f, 450.6f}, {90.7f, 500.3f}, true},   // cut by a mask
      {{800, 1500}, {0.4f, 200}, false},           // thinner than a pixel
  };
  // One opaque colour and two translucent ones: where rectangles overlap, a pixel covered twice or
  // not at all shows up only through blending or coverage. Dividing by 255 lets the rounding
  // return the same bytes, 200, 40 and 90.
  for (const ui::Color color : {ui::Color::Rgb(200, 40, 90), ui::Color{200 / 255.0f, 40 / 255.0f, 90 / 255.0f, 0.5f},
                                ui::Color{0.1f, 0.9f, 0.3f, 0.2f}}) {
    SCOPED_TRACE(color.a);
    // Clears the objects of the colour before, which would otherwise be drawn under the new ones.
    engine::Engine::Reset();
    auto canvas = ui::CreateCanvas("Canvas");
    auto window =
        Place("Window", canvas, {mask.x + mask.width / 2, mask.y + mask.height / 2}, {mask.width, mask.height});
    window->AddComponent<ui::RectMask>();
    const ui::Vec2 windowCorner{mask.x, mask.y};
    for (size_t i = 0; i < cases.size(); ++i) {
      const SolidCase& s = cases[i];
      if (s.masked) {
        auto object = ui::CreateUiObject("Cut" + std::to_string(i), window);
        // The rectangle centred at (320.4, 450.6) lies at (20.4, 150.6) from the window's corner.
        ui::RectOf(object)->Place({0, 0}, s.size, {s.center.x - windowCorner.x, s.center.y - windowCorner.y});
        object->AddComponent<ui::Image>()->color = color;
      } else {
        SolidImage("Solid" + std::to_string(i), canvas, s.center, s.size, color);
      }
    }
    EXPECT_EQ(Differing(Draw(), DrawnAsTriangles(cases, color, mask)), 0);
  }
}

TEST_F(DesktopDrawCost, GraphicsOutsideTheViewOrTheirMaskAreNotDrawn) {
  auto canvas = ui::CreateCanvas("Canvas");
  // A window 280 tall over a list of rows 100 tall every 150: two rows show at a time.
  auto list = Place("List", canvas, {540, 1000}, {800, 280});
  list->AddComponent<ui::RectMask>();
  auto content = ui::CreateUiObject("Content", list);
  // Anchored to the list's top edge with its centre 1500 below, so the top of the 3000 tall
  // content meets the top of the list.
  ui::RectOf(content)->Place({0.5f, 1}, {800, 3000}, {0, -1500});
  for (int i = 0; i < 20; ++i) {
    auto row = ui::CreateUiObject("Row" + std::to_string(i), content);
    // The list spans 860 to 1140. Row 0 covers 1040 to 1140 and row 1 covers 890 to 990, while row
    // 2 ends at 840, just below the window.
    ui::RectOf(row)->Place({0.5f, 1}, {800, 100}, {0, -50.0f - 150 * i});
    // The red channel carries the row number times ten, so a sampled pixel tells which row is
    // showing.
    row->AddComponent<ui::Image>()->color = ui::Color::Rgb(10 * i, 200, 0);
    MakeText("Label", row, {400, 50}, {600, 80}, "行" + std::to_string(i), 40);
  }
  SolidImage("OffCanvas", canvas, {-400, 960}, {200, 200}, ui::Color::Rgb(255, 0, 0));
  MakeText("Below", canvas, {540, -300}, {400, 100}, "見えない", 40);

  const desktop::Picture top = Draw();
  EXPECT_EQ(DrawnGraphics(), 4);  // rows 0 and 1, each a panel and a label
  // This point is 10 units in from the list's left and top edges, on the topmost row's panel and
  // clear of its label.
  EXPECT_TRUE(Near(AtCanvas(top, 150, 1130), {0, 200, 0}));

  // Moving the content up by 750 brings row 5 to where row 0 was, and its red is 50.
  ui::RectOf(content)->anchoredPosition.y += 150 * 5;  // scrolled to rows 5 and 6
  const desktop::Picture scrolled = Draw();
  EXPECT_EQ(DrawnGraphics(), 4);
  EXPECT_TRUE(Near(AtCanvas(scrolled, 150, 1130), {50, 200, 0}));
}

// Only the bars beside the canvas are cleared black: whatever a target held before, each pixel
// ends black outside the canvas and the background inside, at any shape of target.
TEST_F(DesktopDrawCost, AFrameLeavesBarsBlackAndTheCanvasBackgroundOverWhatWasThere) {
  ui::CreateCanvas("Canvas");
  // For a canvas of 9 to 16, the first shape needs no bars, 1000 x 960 leaves room at the sides
  // and 540 x 1300 above and below. The last has a fitted width of about 563.06, which is not a
  // whole number of pixels.
  for (const auto& [width, height] : {std::pair{1080, 1920}, {1000, 960}, {540, 1300}, {777, 1001}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    desktop::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    desktop::RendererPtr target(SDL_CreateSoftwareRenderer(surface.get()));
    // Starts the target white, so a bar pixel that the frame leaves untouched is counted as wrong.
    SDL_FillRect(surface.get(), nullptr, 0xFFFFFFFF);
    desktop::Renderer renderer(target.get(), surface.get());
    const desktop::Viewport view = desktop::Viewport::Fit(width, height);
    renderer.DrawFrame(view);
    SDL_RenderPresent(target.get());
    const SDL_Rect canvas = view.CanvasArea();
    const auto& bg = desktop::Renderer::kBackground;
    // Packed as red, green, blue from the high byte down, to match the low 24 bits of an ARGB8888
    // pixel.
    const std::uint32_t background = (std::uint32_t{bg.r} << 16) | (std::uint32_t{bg.g} << 8) | bg.b;
    const desktop::Picture drawn = PixelsOf(*surface);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const SDL_Point at{x, y};
        wrong += (drawn.At(x, y) & 0xFFFFFF) != (SDL_PointInRect(&at, &canvas) ? background : 0);
      }
    EXPECT_EQ(wrong, 0);
  }
}
