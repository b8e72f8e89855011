#pragma once

#include <functional>
#include <vector>

namespace ui {

// Listeners run in the order they were added; listeners added while it runs wait for the next call.
template <class... Args>
class Event {
 public:
  void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    auto listeners = listeners_;
    for (auto& l : listeners)
      if (l) l(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace ui
