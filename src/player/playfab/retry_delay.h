#pragma once

#include <algorithm>

// The wait before the next try of a back-end request after `failures` passing failures in a
// row (1 or more): 2 s, doubling up to once a minute.
inline int BackendRetryDelaySeconds(int failures) {
  constexpr int kFirstRetrySeconds = 2;
  constexpr int kLongestRetrySeconds = 60;
  int seconds = kFirstRetrySeconds;
  for (int i = 1; i < failures && seconds < kLongestRetrySeconds; ++i) seconds *= 2;
  return std::min(seconds, kLongestRetrySeconds);
}
