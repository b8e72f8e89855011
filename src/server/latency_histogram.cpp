/*
 * Counts durations into fixed buckets with relaxed atomics and renders them as Prometheus sample
 * lines. Observe raises one bucket at most, and Samples adds the buckets up, as the format wants
 * cumulative counts.
 */
#include "server/latency_histogram.h"

#include <cstdio>

namespace server {
namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

void LatencyHistogram::Observe(std::chrono::nanoseconds duration) {
  const double seconds = std::chrono::duration<double>(duration).count();
  // Only the first bound that fits is raised: 0.3 ms goes to the 0.0005 bucket. Anything over 1 s
  // fits none and shows up in count_ alone, and so in +Inf.
  for (std::size_t i = 0; i < kBounds.size(); ++i) {
    if (seconds <= kBounds[i]) {
      buckets_[i].fetch_add(1, std::memory_order_relaxed);
      break;
    }
  }
  // A negative duration adds 0, as the unsigned sum would otherwise wrap.
  sumNanoseconds_.fetch_add(static_cast<std::uint64_t>(duration.count() < 0 ? 0 : duration.count()),
                            std::memory_order_relaxed);
  count_.fetch_add(1, std::memory_order_relaxed);
}

std::string LatencyHistogram::Samples(const std::string& name, const std::string& kind) const {
  // The brace stays open, so that a bucket can add its `le` before closing it.
  const std::string label = "{kind=\"" + kind + "\"";
  std::string out;
  std::uint64_t cumulative = 0;
  auto bucket = [&](const std::string& bound, std::uint64_t count) {
    out += name;
    out += "_bucket";
    out += label;
    out += ",le=\"";
    out += bound;
    out += "\"} ";
    out += std::to_string(count);
    out += "\n";
  };
  for (std::size_t i = 0; i < kBounds.size(); ++i) {
    cumulative += buckets_[i].load(std::memory_order_relaxed);
    bucket(Number(kBounds[i]), cumulative);
  }
  const std::uint64_t count = count_.load(std::memory_order_relaxed);
  bucket("+Inf", count);
  out += name + "_sum" + label + "} ";
  out += Number(static_cast<double>(sumNanoseconds_.load(std::memory_order_relaxed)) / 1e9);
  out += "\n";
  out += name + "_count" + label + "} ";
  out += std::to_string(count);
  out += "\n";
  return out;
}

}  // namespace server
