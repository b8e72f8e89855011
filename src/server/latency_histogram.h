#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace server {

// Durations counted into fixed buckets, written in the Prometheus text format as a histogram.
// Observed on one thread, read from any.
class LatencyHistogram {
 public:
  // Upper bounds of the buckets, in seconds; a last one, +Inf, holds every observation.
  static constexpr std::array<double, 12> kBounds{0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005,
                                                  0.01,   0.025,   0.05,   0.1,   0.25,   1.0};

  void Observe(std::chrono::nanoseconds duration);
  // The sample lines of the histogram `name` with the label `kind`.
  std::string Samples(const std::string& name, const std::string& kind) const;

 private:
  std::array<std::atomic<std::uint64_t>, kBounds.size()> buckets_{};  // not cumulative
  std::atomic<std::uint64_t> count_{0};
  std::atomic<std::uint64_t> sumNanoseconds_{0};
};

}  // namespace server
