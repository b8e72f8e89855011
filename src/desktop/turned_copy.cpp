#include "desktop/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "desktop/sdl_handles.h"

namespace desktop {
namespace {

constexpr double kRadians = 3.14159265358979323846 / 180.0;
constexpr int kHalf = 1 << 15;  // half a pixel in 16.16 fixed point

// Where a turned copy of `w` x `h` lands, relative to its unturned corner, and the fixed-point
// steps through the picture along a target row, as SDL works them out: the box around the
// turned pixel centres, and the sine reversed (SDL turns clockwise).
struct Turn {
  SDL_Rect box{};
  int sine = 0;
  int cosine = 0;
};

Turn TurnOf(int w, int h, double angle, SDL_FPoint center) {
  const double radians = angle * kRadians;
  const double sine = std::sin(radians), cosine = std::cos(radians);
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const auto& [x, y] :
       {std::pair{0.5, 0.5}, std::pair{w - 0.5, 0.5}, std::pair{0.5, h - 0.5}, std::pair{w - 0.5, h - 0.5}}) {
    const double dx = x - center.x, dy = y - center.y;
    const double tx = cosine * dx - sine * dy + center.x, ty = sine * dx + cosine * dy + center.y;
    left = std::min(left, tx), right = std::max(right, tx), top = std::min(top, ty), bottom = std::max(bottom, ty);
  }
  Turn turn;
  const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
  turn.box = {x0, y0, static_cast<int>(std::ceil(right)) - x0, static_cast<int>(std::ceil(bottom)) - y0};
  turn.sine = static_cast<int>(-sine * 65536.0);
  turn.cosine = static_cast<int>(cosine * 65536.0);
  return turn;
}

// One channel between four neighbours, `ex` and `ey` the 16-bit fractions across and down.
inline int Bilinear(int c00, int c01, int c10, int c11, int ex, int ey) {
  const int upper = ((((c01 - c00) * ex) >> 16) + c00) & 0xff;
  const int lower = ((((c11 - c10) * ex) >> 16) + c10) & 0xff;
  return static_cast<Uint8>((((lower - upper) * ey) >> 16) + upper);
}

// x / 255 for 0 <= x <= 255 * 255, without a division.
inline int Div255(int x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's modulated blend of one channel: `c` tinted by `mod`, weighed by `a` (the tinted alpha)
// over `under`, whose share is `share` (255 - a).
inline std::uint32_t BlendChannel(int c, int mod, int a, int share, std::uint32_t under) {
  c = Div255(c * mod);
  if (a < 255) c = Div255(c * a);
  return static_cast<std::uint32_t>(c + Div255(share * static_cast<int>(under & 0xff)));
}

long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

// Narrows [first, last] to the steps k for which `start` + k * `step` lies in [0, most].
void Narrow(long long start, long long step, long long most, long long& first, long long& last) {
  if (step == 0) {
    if (start < 0 || start > most) last = first - 1;
    return;
  }
  const long long low = step > 0 ? CeilDiv(-start, step) : CeilDiv(most - start, step);
  const long long high = step > 0 ? FloorDiv(most - start, step) : FloorDiv(-start, step);
  first = std::max(first, low), last = std::min(last, high);
}

}  // namespace

bool TurnsTinted(double angle, SDL_Color tint) {
  const int quarters = static_cast<int>(angle / 90);
  return quarters != angle / 90 && (tint.r & tint.g & tint.b & tint.a) != 255;
}

bool BlendTurned(SDL_Surface& target, const SDL_Rect& clip, const SDL_Surface& picture, const SDL_FRect& destination,
                 double angle, SDL_Color tint) {
  const SDL_PixelFormat& format = *picture.format;
  if (target.format->format != SDL_PIXELFORMAT_ARGB8888 || format.BitsPerPixel != 32 || format.Amask == 0) return false;
  if (!TurnsTinted(angle, tint)) return false;
  const int w = static_cast<int>(destination.w), h = static_cast<int>(destination.h);
  if (w != picture.w || h != picture.h || w < 2 || h < 2) return false;
  const SDL_FPoint center{destination.w / 2.0f, destination.h / 2.0f};
  const Turn turn = TurnOf(w, h, angle, center);
  const int originX = static_cast<int>(destination.x) + turn.box.x,
            originY = static_cast<int>(destination.y) + turn.box.y;
  const SDL_Rect reached{originX, originY, turn.box.w, turn.box.h}, whole{0, 0, target.w, target.h};
  SDL_Rect inTarget, drawn;
  if (!SDL_IntersectRect(&reached, &whole, &inTarget) || !SDL_IntersectRect(&inTarget, &clip, &drawn)) return true;

  const int cx = static_cast<int>(center.x * 65536.0), cy = static_cast<int>(center.y * 65536.0);
  const auto* pixels = static_cast<const Uint8*>(picture.pixels);
  const int pitch = picture.pitch;
  const int skip = drawn.x - originX;  // columns of the box left of the clip
  // Each channel's byte in a pixel.
  const auto byteOf = [](int shift) { return SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8; };
  const int ir = byteOf(format.Rshift), ig = byteOf(format.Gshift), ib = byteOf(format.Bshift),
            ia = byteOf(format.Ashift);
  // The alpha bytes of two pixels side by side.
  const std::uint64_t alphas = (std::uint64_t{0xff} << (8 * ia)) | (std::uint64_t{0xff} << (8 * (ia + 4)));
  // The last pixel drawn from four equal neighbours, over what and into what: a flat picture
  // over a flat ground draws the same again and again.
  bool remembered = false;
  std::uint32_t lastSource = 0, lastUnder = 0, lastOut = 0;
  for (int row = drawn.y - originY; row < drawn.y + drawn.h - originY; ++row) {
    const double fromX = static_cast<double>(turn.box.x) + 0.5 - center.x;
    const double fromY = static_cast<double>(turn.box.y) + row + 0.5 - center.y;
    int sx = static_cast<int>((turn.cosine * fromX - turn.sine * fromY) + cx - kHalf) + skip * turn.cosine;
    int sy = static_cast<int>((turn.sine * fromX + turn.cosine * fromY) + cy - kHalf) + skip * turn.sine;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target.pixels) +
                                                 static_cast<std::ptrdiff_t>(originY + row) * target.pitch) +
                drawn.x;
    // The columns sampling between four of the picture's pixels; SDL's turned surface stays empty
    // (and blends nothing) elsewhere.
    long long first = 0, last = drawn.w - 1;
    Narrow(sx, turn.cosine, (static_cast<long long>(w - 1) << 16) - 1, first, last);
    Narrow(sy, turn.sine, (static_cast<long long>(h - 1) << 16) - 1, first, last);
    sx += static_cast<int>(first) * turn.cosine, sy += static_cast<int>(first) * turn.sine;
    for (auto column = static_cast<int>(first); column <= last; ++column, sx += turn.cosine, sy += turn.sine) {
      const int px = sx >> 16, py = sy >> 16;
      const Uint8* p00 = pixels + static_cast<std::ptrdiff_t>(py) * pitch + px * 4;
      const Uint8* p10 = p00 + pitch;
      const int ex = sx & 0xffff, ey = sy & 0xffff;
      std::uint64_t upper = 0, lower = 0;
      std::memcpy(&upper, p00, 8);
      std::memcpy(&lower, p10, 8);
      if (((upper | lower) & alphas) == 0) continue;  // four clear neighbours blend nothing
      // Between four equal pixels the sample is that pixel.
      const bool even = upper == lower && static_cast<std::uint32_t>(upper) == static_cast<std::uint32_t>(upper >> 32);
      const auto channel = [&](int k) {
        return even ? p00[k] : Bilinear(p00[k], p00[k + 4], p10[k], p10[k + 4], ex, ey);
      };
      const std::uint32_t under = out[column];
      const auto source = static_cast<std::uint32_t>(upper);
      if (even && remembered && source == lastSource && under == lastUnder) {
        out[column] = lastOut;
        continue;
      }
      const int alpha = Div255(channel(ia) * tint.a);
      if (alpha == 0) continue;  // blends nothing
      const int share = 255 - alpha;
      out[column] = BlendChannel(alpha, 255, 255, share, under >> 24) << 24 |
                    BlendChannel(channel(ir), tint.r, alpha, share, under >> 16) << 16 |
                    BlendChannel(channel(ig), tint.g, alpha, share, under >> 8) << 8 |
                    BlendChannel(channel(ib), tint.b, alpha, share, under);
      if (even) {
        remembered = true;
        lastSource = source, lastUnder = under, lastOut = out[column];
      }
    }
  }
  return true;
}

bool TurnsAsSdl() {
  static const bool same = [] {
    constexpr int kSize = 64;
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 23, 17, 32, SDL_PIXELFORMAT_ABGR8888));
    SurfacePtr ours(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr theirs(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture || !ours || !theirs) return false;
    for (int y = 0; y < picture->h; ++y)
      for (int x = 0; x < picture->w; ++x) {
        const SDL_Rect dot{x, y, 1, 1};
        SDL_FillRect(picture.get(), &dot, SDL_MapRGBA(picture->format, x * 11, y * 15, (x * y) % 256, 30 + x * 9));
      }
    for (SDL_Surface* under : {ours.get(), theirs.get()})
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          const SDL_Rect dot{x, y, 1, 1};
          SDL_FillRect(under, &dot, SDL_MapRGBA(under->format, x * 4, 255 - y * 4, (x + y) * 2, 255));
        }
    RendererPtr renderer(SDL_CreateSoftwareRenderer(theirs.get()));
    TexturePtr texture(renderer ? SDL_CreateTextureFromSurface(renderer.get(), picture.get()) : nullptr);
    if (!texture) return false;
    // A test pattern, not a colour the game shows.
    const SDL_Color kProbeTint{250, 200, 90, 217};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture.get(), kProbeTint.r, kProbeTint.g, kProbeTint.b);
    SDL_SetTextureAlphaMod(texture.get(), kProbeTint.a);
    const SDL_Rect clip{14, 9, 40, 44};
    const SDL_FRect destination{20.4f, 21.7f, 23, 17};
    SDL_RenderSetClipRect(renderer.get(), &clip);
    SDL_RenderCopyExF(renderer.get(), texture.get(), nullptr, &destination, 33.7, nullptr, SDL_FLIP_NONE);
    SDL_RenderPresent(renderer.get());
    if (!BlendTurned(*ours, clip, *picture, destination, 33.7, kProbeTint)) return false;
    for (int y = 0; y < kSize; ++y)
      if (std::memcmp(static_cast<Uint8*>(ours->pixels) + y * ours->pitch,
                      static_cast<Uint8*>(theirs->pixels) + y * theirs->pitch, kSize * 4) != 0)
        return false;
    return true;
  }();
  return same;
}

}  // namespace desktop
