#include "platform/save/reusable_list.h"

#include <algorithm>

namespace platform::save {

void AddReusing(ListMember& member, const ReusableList& list, const ReusableList& before, const MemberText& beforeText,
                const std::function<void(std::size_t)>& make) {
  const std::size_t size = list.Size();
  const std::size_t beforeSize = before.Size();
  const std::size_t shorter = std::min(size, beforeSize);
  std::size_t head = 0;  // entries the same from the start
  while (head < shorter && list.Same(head, before, head)) ++head;
  std::size_t tail = 0;  // entries the same from the end, apart from the head
  while (tail < shorter - head && list.Same(size - 1 - tail, before, beforeSize - 1 - tail)) ++tail;

  member.Copy(beforeText, 0, head);
  // Between them, an entry still the same as the one at its place is copied.
  const std::size_t end = size - tail;
  const std::size_t beforeEnd = beforeSize - tail;
  for (std::size_t i = head; i < end;) {
    const std::size_t run = i;
    while (i < end && i < beforeEnd && list.Same(i, before, i)) ++i;
    member.Copy(beforeText, run, i - run);
    if (i < end) make(i++);
  }
  member.Copy(beforeText, beforeEnd, tail);
}

}  // namespace platform::save
