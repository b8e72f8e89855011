#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "desktop/font.h"
#include "desktop/offscreen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/driver.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

// The desktop font's text measurer and an offscreen 1080 x 1920 target (one canvas unit per
// pixel, y flipped), for a fixture's set-up and tear-down.
class OffscreenTarget {
 public:
  void Open() {
    ASSERT_TRUE(desktop::InstallTextMeasurer()) << "a Japanese font is needed (fonts-noto-cjk)";
    offscreen_ = std::make_unique<desktop::Offscreen>();
    ASSERT_TRUE(offscreen_->Ready()) << offscreen_->Error();
  }
  void Close() {
    offscreen_.reset();
    ui::TextMeasurer::Install(nullptr);
  }
  desktop::Picture Draw() {
    offscreen_->Draw();
    return offscreen_->Read();
  }
  int DrawnGraphics() const { return offscreen_->DrawnGraphics(); }

 private:
  std::unique_ptr<desktop::Offscreen> offscreen_;
};

// Pixel helpers for pictures in canvas placement (pixel y = 1920 - canvas y).
namespace pixels {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb At(const desktop::Picture& p, int x, int y) {
  const std::uint32_t v = p.At(x, y);
  return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

// The pixel at a canvas point.
inline Rgb AtCanvas(const desktop::Picture& p, float x, float y) {
  return At(p, static_cast<int>(x), static_cast<int>(1920 - y));
}

// A UI colour in 0-255 channels.
inline Rgb Of(ui::Color c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

inline bool Near(Rgb a, Rgb b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline Rgb Background() {
  return {desktop::Renderer::kBackground.r, desktop::Renderer::kBackground.g, desktop::Renderer::kBackground.b};
}

// The box (in pixels) of every pixel matching `pred` inside [x0, x1) x [y0, y1), and how many.
struct Ink {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int Width() const { return count ? right - left + 1 : 0; }
  int Height() const { return count ? bottom - top + 1 : 0; }
};

template <class Pred>
Ink FindInk(const desktop::Picture& p, int x0, int y0, int x1, int y1, Pred pred) {
  Ink ink;
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
      if (pred(At(p, x, y))) {
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

// The pixels matching `pred` inside a canvas rect.
template <class Pred>
Ink FindInk(const desktop::Picture& p, const ui::Rect& r, Pred pred) {
  return FindInk(p, static_cast<int>(r.x), static_cast<int>(1920 - r.y - r.height), static_cast<int>(r.x + r.width),
                 static_cast<int>(1920 - r.y), pred);
}

// The pixels matching `pred` inside the canvas rect of the object at `path`.
template <class Pred>
Ink InkIn(const desktop::Picture& p, const std::string& path, Pred pred) {
  auto object = ui::driver::Find(path);
  EXPECT_TRUE(object.Alive()) << path;
  if (!object) return {};
  return FindInk(p, ui::RectOf(object)->CanvasBounds(), pred);
}

// Pixels clearly lighter than the background: white text drawn on it.
inline bool Light(Rgb c) { return c.r > 160 && c.g > 160 && c.b > 160; }

// Dark pixels: text on the light scenes and panels.
inline bool Dark(Rgb c) { return c.r < 110 && c.g < 110 && c.b < 110; }

inline Ink DarkInk(const desktop::Picture& p, const ui::Rect& r) { return FindInk(p, r, Dark); }
inline Ink DarkInk(const desktop::Picture& p, const std::string& path) { return InkIn(p, path, Dark); }

// The colour just inside the left edge of the object's rect, half way up.
inline Rgb EdgeColour(const desktop::Picture& p, const std::string& path) {
  const ui::Rect r = ui::RectOf(ui::driver::Find(path))->CanvasBounds();
  return AtCanvas(p, r.x + 12, r.y + r.height / 2);
}

// Pixels inside the rect of the object at `path` that stand out from the colour at the rect's
// corner: the strokes of a text drawn there. 0 when the object is not shown.
inline int StrokesIn(const desktop::Picture& picture, const std::string& path) {
  auto object = ui::driver::Find(path);
  EXPECT_TRUE(object && object->ActiveInHierarchy()) << path << " is shown";
  if (!object || !object->ActiveInHierarchy()) return 0;
  const ui::Rect r = ui::RectOf(object)->CanvasBounds();
  const int x0 = static_cast<int>(r.x), y1 = static_cast<int>(1920 - r.y);
  const Rgb ground = At(picture, std::max(0, x0), std::min(1919, y1 - 1));
  return FindInk(picture, r,
                 [&](Rgb c) {
                   return std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 180;
                 })
      .count;
}

// Keeps the picture as <name>.png in $LEXIQUOR_SCREENSHOT_DIR when that is set.
inline void KeepScreenshot(const desktop::Picture& picture, const std::string& name) {
  if (const char* dir = std::getenv("LEXIQUOR_SCREENSHOT_DIR"); dir && *dir)
    picture.SavePng(std::string(dir) + "/" + name + ".png");
}

}  // namespace pixels

// `Game` with an offscreen target open through each test.
template <class Game>
class RenderedGame : public Game {
 protected:
  void SetUp() override {
    Game::SetUp();
    target_.Open();
  }
  void TearDown() override {
    target_.Close();
    Game::TearDown();
  }

  // Draws the screen; with LEXIQUOR_SCREENSHOT_DIR set, also keeps it there as <name>.png.
  desktop::Picture Draw(const std::string& name) {
    desktop::Picture picture = target_.Draw();
    pixels::KeepScreenshot(picture, name);
    return picture;
  }

  OffscreenTarget target_;
};

// A fresh engine with an offscreen target.
class DesktopFixture : public RenderedGame<EngineFixture> {
 protected:
  using RenderedGame::Draw;
  desktop::Picture Draw() { return target_.Draw(); }
  int DrawnGraphics() const { return target_.DrawnGraphics(); }

  // A UI object under `parent` placed by its centre in canvas units.
  static engine::Ref<engine::GameObject> Place(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                                               ui::Vec2 center, ui::Vec2 size) {
    auto object = ui::CreateUiObject(name, parent);
    ui::RectOf(object)->Place({0, 0}, size, center);
    return object;
  }

  static engine::Ref<ui::Image> SolidImage(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                                           ui::Vec2 center, ui::Vec2 size, ui::Color color) {
    auto image = Place(name, parent, center, size)->AddComponent<ui::Image>();
    image->color = color;
    return image;
  }

  static engine::Ref<ui::Text> MakeText(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                                        ui::Vec2 center, ui::Vec2 size, const std::string& content, int fontSize) {
    auto text = Place(name, parent, center, size)->AddComponent<ui::Text>();
    text->text = content;
    text->fontSize = fontSize;
    text->color = ui::Color::White();
    return text;
  }
};
