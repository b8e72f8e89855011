/*
 * Moves one page in a straight line over several frames, as a coroutine that MoveContent starts
 * and can replace.
 */
#include "frame/pager/animation_discription_content.h"

#include <algorithm>

#include "engine/engine.h"

void AnimationDiscriptionContent::MoveContent(ui::Vec2 _target) {
  if (!rectTransform) rectTransform = ui::RectOf(Owner());
  // Two slides at once would both write anchoredPosition.
  if (slide_ != 0) StopCoroutine(slide_);
  slide_ = 0;
  slide_ = StartCoroutine(Slide(_target));
}

engine::Routine AnimationDiscriptionContent::Slide(ui::Vec2 target) {
  const ui::Vec2 start = rectTransform->anchoredPosition;
  double elapsed = 0;
  while (elapsed < kSlideSeconds) {
    elapsed += engine::Time::DeltaTime();
    // Clamping stops an overshoot: 0.27 of 0.25 seconds gives 1, not 1.08.
    const auto t = static_cast<float>(std::clamp(elapsed / kSlideSeconds, 0.0, 1.0));
    rectTransform->anchoredPosition = start + (target - start) * t;
    co_await engine::NextFrame();
  }
  rectTransform->anchoredPosition = target;
  slide_ = 0;
}
