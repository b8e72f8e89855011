/*
 * Keeps the index of the strip's current page and sends each page to the view, previous or next
 * position.
 */
#include "frame/pager/animation_discription.h"

#include <algorithm>

void AnimationDiscription::ChangeObject(int value) {
  targetNumber += value;
  const int last = static_cast<int>(_AnimationObject.size()) - 1;
  if (targetNumber < 0 || targetNumber > last) {
    // With three pages, index 2 and value +1 give 3, which returns to 2.
    targetNumber = targetNumber < 0 ? 0 : std::max(0, last);
    return;
  }
  for (int i = 0; i <= last; ++i) {
    const auto& page = _AnimationObject[static_cast<size_t>(i)];
    if (!page) continue;
    page->MoveContent(i == targetNumber ? _ViewPosition : i > targetNumber ? _NextPosition : _PrevPosition);
  }
}
