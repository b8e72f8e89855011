/*
 * Turns pointer events into page turns. A press stores its start, drags move the end point, and
 * the release compares the two and calls ChangeDisctiption, which the arrow buttons can call as
 * well. That method moves the strips first, then its own page index, the dots and the arrows.
 */
#include "frame/pager/animation_discription_manager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kNoPosition = 0.00001f;

// The left mouse button or the first touch.
bool IsPrimary(const ui::PointerEventData& data) { return data.button == 0 && data.pointerId <= 0; }

bool IsNone(ui::Vec2 p) { return std::hypot(p.x, p.y) < kNoPosition; }

}  // namespace

void AnimationDiscriptionManager::Start() {
  targetDiscription = 0;
  UpdateArrow();
}

void AnimationDiscriptionManager::OnPointerDown(const ui::PointerEventData& data) {
  if (!IsPrimary(data)) return;
  touchPos = data.position;
  touchingPos = data.position;
}

void AnimationDiscriptionManager::OnDrag(const ui::PointerEventData& data) {
  if (IsPrimary(data)) touchingPos = data.position;
}

void AnimationDiscriptionManager::OnPointerUp(const ui::PointerEventData& data) {
  if (!IsPrimary(data)) return;
  // The origin stands for no press, so a release without a recorded press turns nothing.
  if (IsNone(touchPos) || IsNone(touchingPos)) return;
  // With gestureValue 100 and a press at x 500, 399 turns to the next page and 400 does not.
  if (touchingPos.x < touchPos.x - gestureValue) ChangeDisctiption(+1);
  if (touchingPos.x > touchPos.x + gestureValue) ChangeDisctiption(-1);
  touchPos = {};
  touchingPos = {};
}

void AnimationDiscriptionManager::ChangeDisctiption(int value) {
  for (const auto& strip : _animationDiscriptions)
    if (strip) strip->ChangeObject(value);
  // Without dots the upper bound would be -1, below the lower bound, which std::clamp does not
  // allow.
  const int lastDot = std::max(0, static_cast<int>(_animationDiscriptionLight.size()) - 1);
  targetDiscription = std::clamp(targetDiscription + value, 0, lastDot);
  for (size_t i = 0; i < _animationDiscriptionLight.size(); ++i)
    if (const auto& dot = _animationDiscriptionLight[i]) dot->SetActive(static_cast<int>(i) == targetDiscription);
  UpdateArrow();
}

void AnimationDiscriptionManager::UpdateArrow() {
  const int dots = static_cast<int>(_animationDiscriptionLight.size());
  if (_arrowLeft) _arrowLeft->SetActive(targetDiscription > 0);
  // With one dot or none, both arrows are hidden.
  if (_arrowRight) _arrowRight->SetActive(targetDiscription < dots - 1);
}
