#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace service_logic::rooms {

// Hands out items in the order of their sequence numbers (from 1), holding back any that
// arrive before an earlier one. Repeats and items older than the next one are dropped.
template <class T>
class SequencedInbox {
 public:
  void Push(std::uint64_t sequence, T item) {
    if (sequence < next_ || (sequence == next_ && held_)) return;
    if (sequence == next_ && early_ == 0) {
      held_ = true;  // the usual case, in order: held without a node of the map
      item_ = std::move(item);
      return;
    }
    if (waiting_.emplace(sequence, std::move(item)).second) ++early_;
  }

  // True when item `sequence` is the next one and none is held for it: it counts as handed out,
  // and the caller uses it at once instead of pushing it. False: push it.
  bool TakeNext(std::uint64_t sequence) {
    if (sequence != next_ || held_) return false;
    ++next_;
    return true;
  }

  std::optional<T> Pop() {
    std::optional<T> item;
    if (held_) {
      held_ = false;
      item = std::move(item_);
    } else {
      if (early_ == 0) return std::nullopt;
      auto first = waiting_.begin();
      if (first->first != next_) return std::nullopt;
      item = std::move(first->second);
      waiting_.erase(first);
      --early_;
    }
    ++next_;
    return item;
  }

  std::size_t Waiting() const { return early_ + (held_ ? 1 : 0); }

 private:
  // What every item reads comes first, in a few bytes: an item taken straight through with none
  // waiting touches neither the map nor the held item.
  std::uint64_t next_ = 1;
  bool held_ = false;        // item_ is item `next_`, which came in order
  std::uint32_t early_ = 0;  // items in waiting_
  std::map<std::uint64_t, T> waiting_;
  T item_{};
};

}  // namespace service_logic::rooms
