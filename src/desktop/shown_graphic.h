#pragma once

#include <SDL.h>

#include <string>

#include "engine/ui/geometry.h"
#include "engine/ui/graphic.h"

namespace desktop {

// Everything about one graphic that its drawing depends on: two equal records draw the same pixels.
struct ShownGraphic {
  const ui::Graphic* graphic = nullptr;
  ui::Affine toCanvas;
  ui::Vec2 size;
  SDL_Rect clip{};
  ui::Color color, tint;
  // Images.
  const ui::Sprite* sprite = nullptr;
  const ui::Texture* texture = nullptr;
  ui::Rect spriteRect;
  float fillAmount = 1;
  ui::Image::FillMethod fillMethod = ui::Image::FillMethod::Horizontal;
  bool filled = false;
  bool preserveAspect = false;
  // Texts.
  std::string text;
  int fontSize = 0;
  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter;
  bool richText = false;
  bool wrap = false;

  // The record of `graphic` placed by `toCanvas` at `size` and cut to `clip`.
  static ShownGraphic Of(const ui::Graphic& graphic, const ui::Affine& toCanvas, ui::Vec2 size, const SDL_Rect& clip);
  friend bool operator==(const ShownGraphic& a, const ShownGraphic& b);
};

}  // namespace desktop
