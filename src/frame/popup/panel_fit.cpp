#include "frame/popup/panel_fit.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace {

struct Extent {
  float top = 0;     // how far the lowest top-placed part reaches down from the top edge
  float bottom = 0;  // how far the highest bottom-placed part reaches up from the bottom edge
};

void Measure(const engine::GameObject& parent, Extent& extent) {
  for (const auto& child : parent.Children()) {
    if (!child->ActiveSelf()) continue;
    auto rect = child->GetComponent<ui::RectTransform>();
    if (!rect) continue;
    const float below = rect->sizeDelta.y * rect->pivot.y, above = rect->sizeDelta.y - below;
    if (rect->anchorMin.y == 1 && rect->anchorMax.y == 1) {
      extent.top = std::max(extent.top, below - rect->anchoredPosition.y);
    } else if (rect->anchorMin.y == 0 && rect->anchorMax.y == 0) {
      extent.bottom = std::max(extent.bottom, rect->anchoredPosition.y + above);
    } else if (rect->anchorMin.y == 0 && rect->anchorMax.y == 1 && rect->sizeDelta.y == 0 &&
               rect->anchoredPosition.y == 0) {
      Measure(*child, extent);  // fills the panel: its parts are placed as the panel's own
    }
  }
}

}  // namespace

float ShownPanelHeight(const engine::GameObject& panel, float gap) {
  Extent extent;
  Measure(panel, extent);
  return extent.top + gap + extent.bottom;
}

void PanelFit::Fit() {
  if (!panel) return;
  auto rect = panel->GetComponent<ui::RectTransform>();
  if (rect) rect->sizeDelta.y = ShownPanelHeight(*panel, gap);
}
