/*
 * Checks that BlendTurned gives, byte for byte, what SDL's software renderer draws for a rotated,
 * tinted, linearly filtered copy. Each run makes one random picture and two identical grounds,
 * lets SDL draw on one and BlendTurned on the other with the same clip, destination, angle and
 * tint, then compares them. A copy that BlendTurned refuses must be one that TurnsTinted rules out
 * as well. One seeded generator feeds all the runs, so adding or removing a draw from it changes
 * what follows.
 */
#include "desktop/turned_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "desktop/sdl_handles.h"
#include "desktop/stretched_copies.h"

namespace {

constexpr int kWidth = 120, kHeight = 100;

desktop::SurfacePtr Surface(int width, int height, Uint32 format) {
  desktop::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
  EXPECT_TRUE(surface) << SDL_GetError();
  return surface;
}

// Random pixels, some in flat blocks (where the turn's sample is one pixel), some in clear
// stripes (alpha 0 under any colour, as around a glow).
void Scribble(SDL_Surface& surface, std::mt19937& random, bool blocks, bool clear = false) {
  auto* pixels = static_cast<Uint32*>(surface.pixels);
  const int stride = surface.pitch / 4;
  for (int y = 0; y < surface.h; ++y)
    for (int x = 0; x < surface.w; ++x) {
      Uint32& pixel = pixels[y * stride + x];
      // Cells are 6 by 5 pixels in a checkerboard. Pixel (8, 2) lies in cell (1, 0), an odd sum,
      // so it copies the cell's corner at (6, 0). Rows are filled from the top and from the left,
      // so the corner is already written by then.
      const bool flat = blocks && (x / 6 + y / 5) % 2 && (x % 6 != 0 || y % 5 != 0);  // the corner sets it
      pixel = flat ? pixels[(y / 5 * 5) * stride + x / 6 * 6] : random();
      if (clear && (x / 7 + y / 4) % 3 == 0) pixel &= 0x00ffffffu;  // alpha is the top byte in both orders
    }
}

// Compares row by row because the pitch may hold padding beyond the w * 4 bytes of pixels. Both
// surfaces must have the same size and pixel order.
bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                    static_cast<const Uint8*>(b.pixels) + y * b.pitch, static_cast<size_t>(a.w) * 4) != 0)
      return false;
  return true;
}

TEST(TurnedCopy, DrawsTheTurnedTintedCopiesOfSdlsSoftwareRenderer) {
  ASSERT_TRUE(desktop::TurnsAsSdl());
  std::mt19937 random(20240101);
  int drawn = 0;
  for (int run = 0; run < 600; ++run) {
    // Pictures drawn at their size or stretched (as the renderer stretches them for SDL), in both
    // pixel orders, with clips cutting them and copies past the target's edges.
    const int w = 2 + static_cast<int>(random() % 50), h = 2 + static_cast<int>(random() % 50);
    // Odd runs stretch, while the picture's pixel order changes every two runs, so both orders
    // occur with and without stretching.
    const bool stretched = run % 2 == 1;
    const int toW = stretched ? 2 + static_cast<int>(random() % 70) : w;
    const int toH = stretched ? 2 + static_cast<int>(random() % 70) : h;
    // The size is the whole number toW by toH plus a fraction below 1, so its integer part matches
    // the picture that BlendTurned receives.
    const SDL_FRect destination{static_cast<float>(random() % 14000) / 100 - 30,
                                static_cast<float>(random() % 12000) / 100 - 30,
                                static_cast<float>(toW) + static_cast<float>(random() % 100) / 100,
                                static_cast<float>(toH) + static_cast<float>(random() % 100) / 100};
    // Each fifth run takes a half degree, from -359.5 to 359.5, which is never a right angle. The
    // others step by hundredths and may land on one.
    const double angle =
        run % 5 == 0 ? static_cast<double>(random() % 720) - 359.5 : static_cast<double>(random() % 72000) / 100 - 360;
    SDL_Color tint{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                   static_cast<Uint8>(random())};
    // Runs divisible by both 3 and 7, such as 0, 21 and 42, end up with all four values at 255,
    // which is no tint at all.
    if (run % 3 == 0) tint.r = tint.g = tint.b = 255;  // alpha alone
    if (run % 7 == 0) tint.a = 255;                    // colour alone
    SDL_Rect clip{static_cast<int>(random() % 60) - 10, static_cast<int>(random() % 50) - 10,
                  static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight)};
    SCOPED_TRACE("run " + std::to_string(run) + ", angle " + std::to_string(angle));

    auto picture = Surface(w, h, run % 4 < 2 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888);
    auto ours = Surface(kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888),
         sdls = Surface(kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(picture && ours && sdls);
    Scribble(*picture, random, run % 3 == 1, run % 3 == 2);
    if (run % 5 == 1)
      SDL_FillRect(ours.get(), nullptr, random());  // a flat ground under flat blocks
    else
      Scribble(*ours, random, false);
    // Without blending the blit copies alpha as well, so both grounds are identical. It has to
    // happen before either side draws.
    SDL_SetSurfaceBlendMode(ours.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(ours.get(), nullptr, sdls.get(), nullptr);

    desktop::RendererPtr renderer(SDL_CreateSoftwareRenderer(sdls.get()));
    desktop::TexturePtr texture(SDL_CreateTextureFromSurface(renderer.get(), picture.get()));
    ASSERT_TRUE(texture) << SDL_GetError();
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture.get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.get(), tint.a);
    SDL_RenderSetClipRect(renderer.get(), &clip);
    SDL_RenderCopyExF(renderer.get(), texture.get(), nullptr, &destination, angle, nullptr, SDL_FLIP_NONE);
    // Flushes the queued copy into the sdls surface, which is compared directly below.
    SDL_RenderPresent(renderer.get());

    desktop::StretchedCopies copies(nullptr, ours.get());
    const SDL_Surface* turned =
        stretched ? copies.StretchedPicture(texture.get(), *picture, {0, 0, w, h}, toW, toH) : picture.get();
    ASSERT_TRUE(turned);
    SDL_Rect inTarget{}, whole{0, 0, kWidth, kHeight};
    // A clip that misses the target becomes an empty rectangle.
    if (!SDL_IntersectRect(&clip, &whole, &inTarget)) inTarget = {};
    if (!desktop::BlendTurned(*ours, inTarget, *turned, destination, angle, tint)) {
      EXPECT_FALSE(desktop::TurnsTinted(angle, tint)) << "refused a copy it turns";
      continue;
    }
    ++drawn;
    ASSERT_TRUE(SamePixels(*ours, *sdls));
  }
  // Refused runs skip the pixel comparison, so this keeps the test from passing with hardly
  // anything compared.
  EXPECT_GT(drawn, 400);
}

TEST(TurnedCopy, LeavesRightAnglesAndUntintedCopiesToSdl) {
  EXPECT_FALSE(desktop::TurnsTinted(90, {255, 220, 90, 217}));
  EXPECT_FALSE(desktop::TurnsTinted(-180, {255, 220, 90, 217}));
  EXPECT_FALSE(desktop::TurnsTinted(33.5, {255, 255, 255, 255}));
  // One step of alpha below 255 already counts as a tint.
  EXPECT_TRUE(desktop::TurnsTinted(33.5, {255, 255, 255, 254}));
}

}  // namespace
