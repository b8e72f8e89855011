#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/engine.h"
#include "platform/backend/backend_types.h"

namespace platform::backend {

// What tests can do to a service's requests, applied to the requests sent after a change.
struct RequestControls {
  std::string failure;        // every request fails with this error code; "" for none
  int latencyFrames = 0;      // each answer arrives this many frames later than it would
  double latencySeconds = 0;  // and no earlier than this much real time after its request
  bool silent = false;        // requests are lost: never run, never answered
};

// Requests to a service's database, run in order on a worker thread of their own with one
// `Connection` (constructed there from what the queue was given: the database path, or where
// the server is). Every answer, success or error,
// arrives on the main loop through engine::Engine::Post in a later frame. Send requests and
// change the controls from the main thread only; let the worker finish (WaitIdle) before
// engine::Engine::Reset. Destroying the queue finishes the requests already sent and drops
// their answers.
template <class Connection>
class RequestQueue {
 public:
  template <class Where = std::filesystem::path>
  explicit RequestQueue(Where where) : shared_(std::make_shared<Shared>()) {
    worker_ = std::thread(&RequestQueue::RunWorker<Where>, shared_, std::move(where));
  }
  ~RequestQueue() {
    shared_->closed = true;
    {
      std::lock_guard lock(shared_->mutex);
      shared_->stopping = true;
    }
    shared_->wake.notify_all();
    worker_.join();
  }
  RequestQueue(const RequestQueue&) = delete;
  RequestQueue& operator=(const RequestQueue&) = delete;

  RequestControls controls;

  // Runs `work` on the worker, unless the controls make the request fail or vanish, and
  // answers with its outcome. Empty callbacks are allowed.
  template <class T>
  void Request(std::function<Outcome<T>(Connection&)> work, std::function<void(const T&)> onSuccess,
               ErrorCallback onError) {
    if (controls.silent) return;
    auto run = [failure = controls.failure, work = std::move(work), onSuccess = std::move(onSuccess),
                onError = std::move(onError)](Connection& c) mutable -> std::function<void()> {
      Outcome<T> outcome =
          failure.empty() ? work(c) : Outcome<T>::Failure(failure, "the service failed to handle the request");
      // The callbacks travel with the answer, so they are released on the main thread.
      return [outcome = std::move(outcome), onSuccess = std::move(onSuccess), onError = std::move(onError)] {
        if (outcome.ok) {
          if (onSuccess) onSuccess(outcome.value);
        } else if (onError) {
          onError(outcome.error);
        }
      };
    };
    auto job = std::make_shared<Job>();
    job->run = std::move(run);
    job->framesLeft = controls.latencyFrames < 0 ? 0 : controls.latencyFrames;
    job->deliverAt = engine::Time::UnscaledNow() + (controls.latencySeconds < 0 ? 0 : controls.latencySeconds);
    ++shared_->pendingAnswers;
    {
      std::lock_guard lock(shared_->mutex);
      shared_->queue.push_back(std::move(job));
    }
    shared_->wake.notify_one();
  }

  // Blocks until the worker has finished every request sent so far.
  void WaitIdle() {
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [&] { return shared_->queue.empty() && !shared_->busy; });
  }
  // Steps the engine, letting the worker finish before each frame, until every answer has
  // arrived, including those of requests that answers sent (at most `maxFrames` frames).
  // False when some answer is still on its way.
  bool Flush(int maxFrames) {
    WaitIdle();
    for (int frame = 0; frame < maxFrames && PendingAnswers() > 0; ++frame) {
      engine::Engine::Step();
      WaitIdle();
    }
    return PendingAnswers() == 0;
  }
  // Answers still to arrive (lost requests do not count).
  int PendingAnswers() const { return shared_->pendingAnswers; }
  // Steps the engine by real frames until every answer has arrived, including those of
  // requests that answers sent, for at most `maxSeconds` of real time. False when some answer
  // is still on its way.
  bool FinishAnswers(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (PendingAnswers() > 0) {
      const auto now = Clock::now();
      if (std::chrono::duration<double>(now - start).count() >= maxSeconds) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      const auto stepped = Clock::now();
      engine::Engine::StepFrame(std::chrono::duration<double>(stepped - last).count());
      last = stepped;
    }
    return PendingAnswers() == 0;
  }

 private:
  static constexpr double kTimeEpsilon = 1e-9;

  struct Job {
    std::function<std::function<void()>(Connection&)> run;
    std::function<void()> answer;
    int framesLeft = 0;
    double deliverAt = 0;  // engine::Time::UnscaledNow() from which the answer may arrive
  };

  struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::shared_ptr<Job>> queue;
    bool busy = false;
    bool stopping = false;
    // Set before the worker stops: answers still to come are dropped.
    std::atomic<bool> closed{false};
    std::atomic<int> pendingAnswers{0};
  };

  template <class Where>
  static void RunWorker(std::shared_ptr<Shared> shared, Where where) {
    Connection connection(std::move(where));
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(shared->mutex);
        shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
        if (shared->queue.empty()) break;
        job = std::move(shared->queue.front());
        shared->queue.pop_front();
        shared->busy = true;
      }
      job->answer = job->run(connection);
      job->run = nullptr;
      if (!shared->closed) engine::Engine::Post([shared, job] { Arrive(shared, job); });
      {
        std::lock_guard lock(shared->mutex);
        shared->busy = false;
      }
      shared->idle.notify_all();
    }
  }

  static void Arrive(std::shared_ptr<Shared> shared, std::shared_ptr<Job> job) {
    if (shared->closed) return;
    const bool framesDue = job->framesLeft <= 0;
    const bool timeDue = engine::Time::UnscaledNow() + kTimeEpsilon >= job->deliverAt;
    if (!framesDue || !timeDue) {
      if (!framesDue) --job->framesLeft;
      engine::Engine::Post([shared, job] { Arrive(shared, job); });
      return;
    }
    --shared->pendingAnswers;
    auto answer = std::move(job->answer);
    if (answer) answer();
  }

  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace platform::backend
