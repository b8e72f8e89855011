#pragma once

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/geometry.h"
#include "engine/ui/texture.h"

namespace ui {

// Something drawn in a rect; with raycastTarget on it receives pointer events and blocks
// what lies beneath it.
class Graphic : public engine::Component {
 public:
  Color color = Color::White();
  // Set by the control the graphic shows (a button's pressed or disabled look); drawn
  // multiplied with `color`, which stays the graphic's own.
  Color tint = Color::White();
  bool raycastTarget = true;

  Color DrawnColor() const { return color * tint; }
};

class Image : public Graphic {
 public:
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<const Sprite> sprite;
  float fillAmount = 1.0f;  // 0..1
  bool filled = false;      // draw only `fillAmount` of the sprite
  FillMethod fillMethod = FillMethod::Horizontal;
  bool preserveAspect = false;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  bool wrap = true;

  // The width the text needs on one line when drawn, in canvas units.
  float PreferredWidth() const;
};

// Measures drawn text. The desktop renderer installs one that matches what it draws; until
// then a fixed-advance estimate is used (half the font size for ASCII, the full size otherwise).
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual float Width(const std::string& plainText, int fontSize) const = 0;
  static void Install(std::shared_ptr<const TextMeasurer> measurer);
  static const TextMeasurer& Current();
};

}  // namespace ui
