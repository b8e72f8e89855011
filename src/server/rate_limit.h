#pragma once

#include <algorithm>
#include <chrono>

namespace server {

// Allows `perSecond` messages a second on average, with bursts of as many.
class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RateLimit(int perSecond) : perSecond_(perSecond), tokens_(perSecond) {}

  bool Allow(Clock::time_point now) {
    if (last_ != Clock::time_point{}) {
      const double seconds = std::chrono::duration<double>(now - last_).count();
      tokens_ = std::min<double>(perSecond_, tokens_ + seconds * perSecond_);
    }
    last_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }

 private:
  int perSecond_;
  double tokens_;
  Clock::time_point last_{};
};

}  // namespace server
