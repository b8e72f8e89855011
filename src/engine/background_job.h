#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace engine {

// Work handed to a worker thread. The worker stores the completion for the main loop, then
// sets `done`; the job joins its worker when it goes.
struct BackgroundJob {
  std::thread worker;
  std::function<void()> completion;
  std::atomic<bool> done = false;

  BackgroundJob() = default;
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;
  ~BackgroundJob() { Join(); }

  void Join() {
    if (worker.joinable()) worker.join();
  }
};

// An entry of the main loop's queue: plain work, or the completion of a background job.
struct PostedWork {
  std::function<void()> work;
  std::shared_ptr<BackgroundJob> job;
};

}  // namespace engine
