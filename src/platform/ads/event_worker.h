#pragma once

// Internal to the ad-network stand-in: the thread that raises the network's events.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform::ads::detail {

// Runs scheduled events one at a time on its own thread, by due time, then in the order they
// were scheduled.
class EventWorker {
 public:
  EventWorker() = default;
  EventWorker(const EventWorker&) = delete;
  EventWorker& operator=(const EventWorker&) = delete;
  ~EventWorker();

  void Schedule(std::chrono::steady_clock::duration delay, std::function<void()> event);
  // Waits until nothing is scheduled and no event is running.
  void Flush();
  // Forgets what is scheduled and waits for a running event to end.
  void Drop();

 private:
  using Key = std::pair<std::chrono::steady_clock::time_point, std::uint64_t>;
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<Key, std::function<void()>> queue_;
  std::uint64_t nextOrder_ = 0;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform::ads::detail
