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
    if (sequence < next_) return;
    waiting_.emplace(sequence, std::move(item));
  }

  std::optional<T> Pop() {
    auto first = waiting_.begin();
    if (first == waiting_.end() || first->first != next_) return std::nullopt;
    T item = std::move(first->second);
    waiting_.erase(first);
    ++next_;
    return item;
  }

  std::size_t Waiting() const { return waiting_.size(); }

 private:
  std::uint64_t next_ = 1;
  std::map<std::uint64_t, T> waiting_;
};

}  // namespace service_logic::rooms
