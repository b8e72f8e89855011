/*
 * Copies the slider's value into the anchors on each update.
 */
#include "frame/layout/slider_view.h"

#include <algorithm>

void SliderView::Update() {
  if (!slider) return;
  const float range = slider->maxValue - slider->minValue;
  // An empty range would divide by zero.
  const float t = range == 0 ? 0 : std::clamp((slider->Value() - slider->minValue) / range, 0.0f, 1.0f);
  if (fill) fill->anchorMax.x = t;
  if (handle) handle->anchorMin.x = handle->anchorMax.x = t;
}
