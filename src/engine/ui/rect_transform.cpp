/*
 * Works out where a UI object lies on the canvas from its anchors, pivot, size and its parents.
 * Size, LocalRect and LocalToCanvas climb the parent chain on each call and cache nothing, so a
 * changed field takes effect at once, at the cost of repeated walks. The variants ending in "In"
 * do the actual arithmetic from a parent size and transform passed to them. At the top of the
 * chain the reference canvas stands in for the parent, with an identity transform.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/ui/screen.h"

namespace ui {
namespace {

// Looks at the immediate parent only: one without a RectTransform ends the chain, even if an
// object above it has one.
engine::Ref<RectTransform> ParentTransform(const RectTransform& self) {
  auto owner = self.Owner();
  if (!owner) return {};
  auto parent = owner->Parent();
  return parent ? parent->GetComponent<RectTransform>() : engine::Ref<RectTransform>();
}

}  // namespace

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // With a parent 1000 wide, left 30 and right 10, the width is 1000 - 40 = 960 and the centre
  // moves by 10 to 510, so the left edge lands at 30.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
}

// The pivot is left as it was, and `position` is the pivot's offset from the anchor. With a
// centred pivot, anchor y 1 and no offset, half the rectangle sticks out above the parent.
void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin = anchor;
  anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

void RectTransform::StretchAlongTop(float height) { StretchAlong(1, height); }

void RectTransform::StretchAlongBottom(float height) { StretchAlong(0, height); }

void RectTransform::StretchAlong(float edge, float height) {
  anchorMin = {0, edge};
  anchorMax = {1, edge};
  // The pivot sits on the same edge as the anchors, which keeps the strip inside: along the top of
  // a 1920-high parent, height 100 covers y 1820 to 1920.
  pivot = {0.5f, edge};
  anchoredPosition = {0, 0};
  sizeDelta = {0, height};
}

Rect RectTransform::ParentRect() const {
  if (auto parent = ParentTransform(*this)) {
    const Vec2 s = parent->Size();
    return {0, 0, s.x, s.y};
  }
  return {0, 0, Screen::kReferenceWidth, Screen::kReferenceHeight};
}

Affine RectTransform::ParentToCanvas() const {
  if (auto parent = ParentTransform(*this)) return parent->LocalToCanvas();
  return {};
}

Vec2 RectTransform::Size() const {
  const Rect p = ParentRect();
  return SizeIn({p.width, p.height});
}

// Equal anchors cancel the parent's share, leaving sizeDelta as the size. Anchors 0.25 and 0.75 in
// a width of 1000 with a delta of -20 give 480.
Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
  return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
  const Rect p = ParentRect();
  return LocalRectIn({p.width, p.height});
}

Rect RectTransform::LocalRectIn(Vec2 parentSize) const {
  const Vec2 size = SizeIn(parentSize);
  const float minX = anchorMin.x * parentSize.x;
  const float maxX = anchorMax.x * parentSize.x;
  const float minY = anchorMin.y * parentSize.y;
  const float maxY = anchorMax.y * parentSize.y;
  const Vec2 pivotAt{minX + (maxX - minX) * pivot.x + anchoredPosition.x,
                     minY + (maxY - minY) * pivot.y + anchoredPosition.y};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Affine RectTransform::LocalToCanvas() const {
  const Rect p = ParentRect();
  return LocalToCanvasIn(ParentToCanvas(), {p.width, p.height});
}

Affine RectTransform::LocalToCanvasIn(const Affine& parentToCanvas, Vec2 parentSize) const {
  const Rect r = LocalRectIn(parentSize);
  const Vec2 pivotAt{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
  const Vec2 pivotOffset{r.width * pivot.x, r.height * pivot.y};
  // Read from right to left: the pivot moves to the origin, scale and rotation act around it, then
  // it goes to its place in the parent. Any other order would make the pivot drift when the object
  // turns or scales.
  return parentToCanvas * Affine::Translate(pivotAt) * Affine::Rotate(rotationZ) * Affine::Scale(localScale) *
         Affine::Translate(Vec2{0, 0} - pivotOffset);
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
  const Vec2 s = Size();
  const Affine m = LocalToCanvas();
  return {m.Apply({0, 0}), m.Apply({s.x, 0}), m.Apply({s.x, s.y}), m.Apply({0, s.y})};
}

Rect RectTransform::CanvasBounds() const {
  const auto corners = CanvasCorners();
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const auto& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
  // The point is tested in the rectangle's own space, so a rotated object is hit by its true shape
  // and not by its CanvasBounds.
  const Vec2 local = LocalToCanvas().Inverse().Apply(p);
  const Vec2 s = Size();
  return local.x >= 0 && local.x <= s.x && local.y >= 0 && local.y <= s.y;
}

engine::Ref<RectTransform> RectOf(const engine::Ref<engine::GameObject>& object) {
  if (!object) return {};
  if (auto existing = object->GetComponent<RectTransform>()) return existing;
  return object->AddComponent<RectTransform>();
}

}  // namespace ui
