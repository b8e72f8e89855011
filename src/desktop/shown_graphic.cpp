/*
 * Snapshots the values a graphic's drawing depends on and compares two snapshots field by field.
 * Of() copies the values out of the live object, so later edits to that object show up as a
 * difference from the stored record. A field added to the record has to go into both Of() and
 * operator==, or a change in it goes unnoticed.
 */
#include "desktop/shown_graphic.h"

#include <tuple>

namespace desktop {
namespace {

auto Tied(const ui::Affine& m) { return std::tie(m.a, m.b, m.c, m.d, m.tx, m.ty); }
auto Tied(const ui::Rect& r) { return std::tie(r.x, r.y, r.width, r.height); }
auto Tied(const SDL_Rect& r) { return std::tie(r.x, r.y, r.w, r.h); }

}  // namespace

ShownGraphic ShownGraphic::Of(const ui::Graphic& graphic, const ui::Affine& toCanvas, ui::Vec2 size,
                              const SDL_Rect& clip) {
  ShownGraphic shown;
  shown.graphic = &graphic;
  shown.toCanvas = toCanvas;
  shown.size = size;
  shown.clip = clip;
  shown.color = graphic.color;
  shown.tint = graphic.tint;
  // Fields of the other kind keep their defaults, so they compare equal between two records of one
  // graphic.
  if (auto* image = dynamic_cast<const ui::Image*>(&graphic)) {
    shown.sprite = image->sprite.get();
    if (image->sprite) {
      shown.texture = image->sprite->texture.get();
      shown.spriteRect = image->sprite->rect;
    }
    shown.fillAmount = image->fillAmount;
    shown.fillMethod = image->fillMethod;
    shown.filled = image->filled;
    shown.preserveAspect = image->preserveAspect;
  } else if (auto* text = dynamic_cast<const ui::Text*>(&graphic)) {
    shown.text = text->text;
    shown.fontSize = text->fontSize;
    shown.alignment = text->alignment;
    shown.richText = text->richText;
    shown.wrap = text->wrap;
  }
  return shown;
}

// The fill amount is compared exactly, without a tolerance; a NaN there makes a record unequal
// even to itself.
bool operator==(const ShownGraphic& a, const ShownGraphic& b) {
  return a.graphic == b.graphic && Tied(a.toCanvas) == Tied(b.toCanvas) && a.size == b.size &&
         Tied(a.clip) == Tied(b.clip) && a.color == b.color && a.tint == b.tint && a.sprite == b.sprite &&
         a.texture == b.texture && Tied(a.spriteRect) == Tied(b.spriteRect) && a.fillAmount == b.fillAmount &&
         a.fillMethod == b.fillMethod && a.filled == b.filled && a.preserveAspect == b.preserveAspect &&
         a.text == b.text && a.fontSize == b.fontSize && a.alignment == b.alignment && a.richText == b.richText &&
         a.wrap == b.wrap;
}

}  // namespace desktop
