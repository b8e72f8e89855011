#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A chain of actions: empty, one, or several run in the order they were added. Each addition
// gives a token that removes just that action.
template <class... Args>
class Delegate {
 public:
  using Action = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token Add(Action action) {
    const Token token = next_++;
    actions_.push_back({token, std::move(action)});
    return token;
  }
  void Remove(Token token) {
    std::erase_if(actions_, [token](const auto& entry) { return entry.first == token; });
  }
  void Clear() { actions_.clear(); }
  bool Empty() const { return actions_.empty(); }
  std::size_t Size() const { return actions_.size(); }

  // Runs every action held when the call starts; one removed meanwhile does not run.
  void operator()(Args... args) const {
    const auto held = actions_;
    for (const auto& [token, action] : held) {
      const bool stillThere = std::any_of(actions_.begin(), actions_.end(),
                                          [token = token](const auto& entry) { return entry.first == token; });
      if (stillThere && action) action(args...);
    }
  }

 private:
  std::vector<std::pair<Token, Action>> actions_;
  Token next_ = 1;
};
