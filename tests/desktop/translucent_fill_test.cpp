/*
 * Draws the same sixty random translucent rectangles on two targets, through TranslucentFill on
 * one and as pairs of SDL triangles on the other, and demands equal colours at each pixel. Both
 * targets start from the same opaque stripes and share each clip, so a difference points at the
 * fill. The whole comparison runs twice, once with the surface handed to TranslucentFill and once
 * with null.
 */
#include "desktop/translucent_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "desktop/sdl_handles.h"

namespace {

struct Target {
  // The renderer draws into this surface, so the surface is declared first: it is built before the
  // renderer and destroyed after it.
  desktop::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 700, 600, 32, SDL_PIXELFORMAT_ARGB8888)};
  desktop::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};

  std::uint32_t At(int x, int y) const {
    // The pitch counts bytes and a pixel takes four, hence the division.
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
};

// Stripes of opaque colours beneath, so that every channel meets many values.
void PaintStripes(Target& target) {
  for (int x = 0; x < target.surface->w; x += 7) {
    SDL_SetRenderDrawColor(target.renderer.get(), (x * 3) % 256, (x * 7) % 256, 255 - x % 256, 255);
    const SDL_Rect stripe{x, 0, 7, target.surface->h};
    SDL_RenderFillRect(target.renderer.get(), &stripe);
  }
  SDL_SetRenderDrawBlendMode(target.renderer.get(), SDL_BLENDMODE_BLEND);
}

}  // namespace

// On the target's own pixels and through colour tiles alike, each rectangle is blended exactly
// as two triangles of its colour are: overlapping, clipped, past the edges, odd widths, wider
// than a tile.
TEST(TranslucentFill, BlendsExactlyAsSdlsTrianglesOnEitherPath) {
  for (const bool ownPixels : {true, false}) {
    SCOPED_TRACE(ownPixels ? "own pixels" : "tiles");
    Target drawn, expected;
    PaintStripes(drawn);
    PaintStripes(expected);
    desktop::TranslucentFill fill(drawn.renderer.get(), ownPixels ? drawn.surface.get() : nullptr);
    std::mt19937 random(7);
    const SDL_Rect clip{90, 60, 455, 401};
    for (int i = 0; i < 60; ++i) {
      // Corners run from -40 to 719 across and -40 to 619 down, past each edge of the target, and
      // a width or height can be 0.
      const SDL_Rect area{static_cast<int>(random() % 760) - 40, static_cast<int>(random() % 660) - 40,
                          static_cast<int>(random() % 330), static_cast<int>(random() % 300)};
      // Alpha stays within 1 to 254, so no colour is fully clear or fully opaque.
      const SDL_Color color{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                            static_cast<Uint8>(1 + random() % 254)};
      const bool clipped = i % 4 == 0;
      const SDL_Rect whole{0, 0, 700, 600};
      for (Target* t : {&drawn, &expected}) SDL_RenderSetClipRect(t->renderer.get(), clipped ? &clip : nullptr);
      fill.Fill(area, clipped ? clip : whole, color);
      const float l = static_cast<float>(area.x), t = static_cast<float>(area.y);
      const float r = l + static_cast<float>(area.w), b = t + static_cast<float>(area.h);
      const SDL_Vertex v[] = {{{l, b}, color, {}}, {{l, t}, color, {}}, {{r, t}, color, {}}, {{r, b}, color, {}}};
      const int indices[] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(expected.renderer.get(), nullptr, v, 4, indices, 6);
    }
    // SDL may still hold queued draws; presenting flushes them into the surfaces before the pixels
    // are read.
    SDL_RenderPresent(drawn.renderer.get());
    SDL_RenderPresent(expected.renderer.get());
    int differing = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 700; ++x) differing += (drawn.At(x, y) & 0xFFFFFF) != (expected.At(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
  }
}
