#pragma once

#include <array>

#include "engine/game_object.h"
#include "engine/ui/geometry.h"

namespace ui {

// Where a UI object sits inside its parent's rectangle, in canvas units (a 1080 x 1920
// portrait canvas, y up).
class RectTransform : public engine::Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};
  float rotationZ = 0;  // degrees, counter-clockwise

  // Anchors at the parent's corners, stretched with the given insets (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Anchored at one point of the parent (0..1 each way) with a fixed size and offset.
  void Place(Vec2 anchor, Vec2 size, Vec2 position = {0, 0});
  // As wide as the parent and `height` tall, along its top edge (or its bottom edge).
  void StretchAlongTop(float height);
  void StretchAlongBottom(float height);

  // The rectangle before this object's own scale and rotation, in its parent's space.
  Rect LocalRect() const;
  // Canvas space from this object's rectangle space (whose origin is the rectangle's lower-left).
  Affine LocalToCanvas() const;
  // The four corners in canvas space: lower-left, lower-right, upper-right, upper-left.
  std::array<Vec2, 4> CanvasCorners() const;
  // The axis-aligned box around the corners.
  Rect CanvasBounds() const;
  bool ContainsCanvasPoint(Vec2 p) const;
  Vec2 Size() const;
  // The same from the parent's canvas transform and size, for walks that know them already.
  Affine LocalToCanvasIn(const Affine& parentToCanvas, Vec2 parentSize) const;
  Vec2 SizeIn(Vec2 parentSize) const;

 private:
  // Along the parent's edge at `edge` (0 bottom, 1 top).
  void StretchAlong(float edge, float height);
  Rect ParentRect() const;
  Affine ParentToCanvas() const;
  Rect LocalRectIn(Vec2 parentSize) const;
};

// The rect transform of `object`, added when missing.
engine::Ref<RectTransform> RectOf(const engine::Ref<engine::GameObject>& object);

}  // namespace ui
