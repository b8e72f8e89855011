/*
 * Reads and writes piece positions in canvas space, whatever parent a piece has. A position is the
 * canvas point of the pivot; writing one converts it into the parent's space and shifts the
 * anchored position.
 */
#include "dragdrop/board_geometry.h"

namespace dragdrop {
namespace {

ui::Affine ParentToCanvas(const ui::RectTransform& rect) {
  auto owner = rect.Owner();
  auto parent = owner ? owner->Parent() : engine::Ref<engine::GameObject>();
  auto parentRect = parent ? parent->GetComponent<ui::RectTransform>() : engine::Ref<ui::RectTransform>();
  // Without a parent rect, a default transform stands in.
  return parentRect ? parentRect->LocalToCanvas() : ui::Affine{};
}

}  // namespace

ui::Vec2 WorldPosition(const ui::RectTransform& rect) {
  const ui::Vec2 s = rect.Size();
  return rect.LocalToCanvas().Apply({s.x * rect.pivot.x, s.y * rect.pivot.y});
}

void SetWorldPosition(ui::RectTransform& rect, ui::Vec2 position) {
  const ui::Affine toParent = ParentToCanvas(rect).Inverse();
  // Only the difference of two points in parent space is added, so the anchors need not be known.
  rect.anchoredPosition = rect.anchoredPosition + (toParent.Apply(position) - toParent.Apply(WorldPosition(rect)));
}

void SetParentKeepingPosition(const engine::Ref<engine::GameObject>& object,
                              const engine::Ref<engine::GameObject>& parent) {
  if (!object) return;
  auto rect = ui::RectOf(object);
  const ui::Vec2 at = WorldPosition(*rect);
  object->SetParent(parent);
  SetWorldPosition(*rect, at);
}

void DrawLast(const engine::Ref<engine::GameObject>& object) {
  if (object) object->SetParent(object->Parent());
}

}  // namespace dragdrop
