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
    if (sequence == next_ && waiting_.empty()) {
      held_ = true;  // the usual case, in order: held without a node of the map
      item_ = std::move(item);
      return;
    }
    waiting_.emplace(sequence, std::move(item));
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
      auto first = waiting_.begin();
      if (first == waiting_.end() || first->first != next_) return std::nullopt;
      item = std::move(first->second);
      waiting_.erase(first);
    }
    ++next_;
    return item;
  }

  std::size_t Waiting() const { return waiting_.size() + (held_ ? 1 : 0); }

 private:
  // What every item reads, side by side in one cache line; after it the held item, which an item
  // taken straight through never touches.
  std::map<std::uint64_t, T> waiting_;
  std::uint64_t next_ = 1;
  bool held_ = false;  // item_ is item `next_`, which came in order
  T item_{};
};

}  // namespace service_logic::rooms
