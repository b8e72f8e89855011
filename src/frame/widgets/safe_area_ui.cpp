/*
 * Recomputes the panel's anchors from the screen every frame, so a rotation or resize is followed
 * without an event.
 */
#include "frame/widgets/safe_area_ui.h"

#include "engine/ui/screen.h"

void SafeAreaUI::Awake() { rectTransform = ui::RectOf(Owner()); }

void SafeAreaUI::Update() {
  const auto width = static_cast<float>(ui::Screen::Width());
  const auto height = static_cast<float>(ui::Screen::Height());
  if (!rectTransform || width <= 0 || height <= 0) return;
  const ui::Rect area = ui::Screen::SafeArea();
  // Anchors are fractions of the screen: on 1080 x 2000, an area 1800 high at y 100 gives y from
  // 0.05 to 0.95.
  rectTransform->anchorMin = {area.x / width, area.y / height};
  rectTransform->anchorMax = {(area.x + area.width) / width, (area.y + area.height) / height};
}
