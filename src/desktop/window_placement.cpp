/*
 * Shrinks a requested size into the room left inside the frame, then centres window and frame
 * together in the usable area.
 */
#include "desktop/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace desktop {

SDL_Rect PlaceWindow(int width, int height, const SDL_Rect& usable, const FrameBorders& frame) {
  const std::int64_t w = std::max(1, width);
  const std::int64_t h = std::max(1, height);
  const std::int64_t roomW = std::max(1, usable.w - frame.left - frame.right);
  const std::int64_t roomH = std::max(1, usable.h - frame.top - frame.bottom);
  std::int64_t fitW = w, fitH = h;
  if (w > roomW || h > roomH) {
    // The products compare the two ratios without division. For 540 x 960 in room for 1280 x 700,
    // 378000 <= 1228800, so the height becomes 700 and the width 393.
    if (roomH * w <= roomW * h) {  // the height is the tighter limit
      fitH = roomH;
      fitW = std::max<std::int64_t>(1, w * roomH / h);
    } else {
      fitW = roomW;
      fitH = std::max<std::int64_t>(1, h * roomW / w);
    }
  }
  const int outerW = static_cast<int>(fitW) + frame.left + frame.right;
  const int outerH = static_cast<int>(fitH) + frame.top + frame.bottom;
  return {usable.x + (usable.w - outerW) / 2 + frame.left, usable.y + (usable.h - outerH) / 2 + frame.top,
          static_cast<int>(fitW), static_cast<int>(fitH)};
}

}  // namespace desktop
