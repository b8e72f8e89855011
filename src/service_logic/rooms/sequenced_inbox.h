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
    if (sequence < next_ || (sequence == next_ && ready_)) return;
    if (sequence == next_ && waiting_.empty()) {
      ready_ = std::move(item);  // the usual case, in order: held without a node of the map
      return;
    }
    waiting_.emplace(sequence, std::move(item));
  }

  std::optional<T> Pop() {
    std::optional<T> item;
    if (ready_) {
      item.swap(ready_);
    } else {
      auto first = waiting_.begin();
      if (first == waiting_.end() || first->first != next_) return std::nullopt;
      item = std::move(first->second);
      waiting_.erase(first);
    }
    ++next_;
    return item;
  }

  std::size_t Waiting() const { return waiting_.size() + (ready_ ? 1 : 0); }

 private:
  std::uint64_t next_ = 1;
  std::optional<T> ready_;  // item `next_`, when it came in order
  std::map<std::uint64_t, T> waiting_;
};

}  // namespace service_logic::rooms
