/*
 * Queues file writes under one mutex and carries them out on a single thread, which Write starts
 * when none is running. One condition variable serves both directions: it wakes the thread for
 * work or stopping, and wakes waiters when a write ends.
 */
#include "platform/save/background_writer.h"

#include <utility>

#include "base/reset/global_reset.h"
#include "platform/save/atomic_file.h"

namespace platform::save {

BackgroundWriter::~BackgroundWriter() { Stop(); }

void BackgroundWriter::Write(std::filesystem::path file, std::string bytes) {
  Write(std::move(file), [bytes = std::move(bytes)]() mutable { return std::move(bytes); });
}

void BackgroundWriter::Write(std::filesystem::path file, std::function<std::string()> makeBytes) {
  std::lock_guard lock(mutex_);
  // Only the last job is compared, which keeps the order: A, B, A stays three jobs, while a second
  // A straight after a queued A replaces its maker.
  if (!queue_.empty() && queue_.back().file == file) {
    Job& last = queue_.back();
    last.superseded.push_back(std::exchange(last.makeBytes, std::move(makeBytes)));
  } else
    queue_.push_back({std::move(file), std::move(makeBytes), {}});
  if (!thread_.joinable()) {
    // Stop leaves this true; a new thread would then return once the queue emptied, with thread_
    // still joinable and later writes never picked up.
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

bool BackgroundWriter::Wait() {
  std::unique_lock lock(mutex_);
  // Run takes a job off the queue before writing it, so an empty queue alone does not mean the
  // file is done.
  changed_.wait(lock, [this] { return queue_.empty() && !writing_; });
  return !std::exchange(failed_, false);
}

bool BackgroundWriter::Stop() {
  const bool written = Wait();
  std::thread thread;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Moved out so a later Write can start a new thread, and joined without the lock, which Run
    // needs in order to return.
    thread = std::move(thread_);
  }
  changed_.notify_all();
  if (thread.joinable()) thread.join();
  return written;
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
    if (queue_.empty()) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    const bool written = WriteFileAtomically(job.file, job.makeBytes());
    lock.lock();
    writing_ = false;
    failed_ = failed_ || !written;
    changed_.notify_all();
    // What it holds (the values it replaced, a long list read from the file) is released once
    // the write is reported, outside the lock, so no one waiting for the file waits for that.
    lock.unlock();
    job = {};
    lock.lock();
  }
}

BackgroundWriter& SaveWriter() {
  static BackgroundWriter writer;
  return writer;
}

}  // namespace platform::save

namespace {
const base::GlobalReset kReset{base::ResetPhase::Workers, [] { platform::save::SaveWriter().Stop(); }};
}  // namespace
