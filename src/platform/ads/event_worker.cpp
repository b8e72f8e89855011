/*
 * Runs delayed callbacks on one thread, which starts with the first Schedule and is joined in the
 * destructor. The first map entry is the next one due. Signals on wake_ tell the thread that the
 * queue or the stop flag changed; signals on idle_ let Flush and Drop look again whether their
 * wait is over.
 */
#include "platform/ads/event_worker.h"

namespace platform::ads::detail {

EventWorker::~EventWorker() {
  {
    std::lock_guard lock(mutex_);
    // Run checks this flag before taking another event, so a running event finishes but those
    // still queued are discarded without running.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void EventWorker::Schedule(std::chrono::steady_clock::duration delay, std::function<void()> event) {
  {
    std::lock_guard lock(mutex_);
    // The running number keeps keys distinct: two events due at the same instant both stay in the
    // map, the earlier scheduled one first.
    queue_.emplace(Key{std::chrono::steady_clock::now() + delay, nextOrder_++}, std::move(event));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
}

void EventWorker::Flush() {
  std::unique_lock lock(mutex_);
  // An event must not call this: running_ stays true until that event returns, so the wait would
  // not end.
  idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void EventWorker::Drop() {
  std::unique_lock lock(mutex_);
  queue_.clear();
  idle_.wait(lock, [this] { return !running_; });
}

void EventWorker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (queue_.empty()) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    auto next = queue_.begin();
    if (next->first.first > std::chrono::steady_clock::now()) {
      // A new event may be due sooner than this one. Schedule's signal ends the wait early, and
      // the loop then looks at the front of the queue again.
      wake_.wait_until(lock, next->first.first);
      continue;
    }
    auto event = std::move(next->second);
    queue_.erase(next);
    running_ = true;
    // With the lock released, the event can itself call Schedule.
    lock.unlock();
    event();
    event = nullptr;  // the event's captures go on this thread, outside the lock
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
}

}  // namespace platform::ads::detail
