#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::save {

// Writes files atomically on its own thread, in the order they were handed over. A write that
// has not started yet is replaced by a newer one for the same file, so only the newest bytes
// are written; every completed write leaves the file whole. The thread starts with the first
// write and ends at Stop or destruction, after writing what is pending.
class BackgroundWriter {
 public:
  BackgroundWriter() = default;
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;
  ~BackgroundWriter();

  void Write(std::filesystem::path file, std::string bytes);
  // As above, with the bytes made on the writer's thread just before they are written.
  void Write(std::filesystem::path file, std::function<std::string()> makeBytes);
  // Waits until everything handed over is written; false when any write since the last wait
  // failed (each failure is logged as it happens).
  bool Wait();
  // Waits, then ends the thread.
  bool Stop();

 private:
  struct Job {
    std::filesystem::path file;
    std::function<std::string()> makeBytes;
    // Makers this job replaced, released on the writer's thread with it.
    std::vector<std::function<std::string()>> superseded;
  };

  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  bool writing_ = false;
  bool stopping_ = false;
  bool failed_ = false;
  std::thread thread_;
};

// The writer of the save file.
BackgroundWriter& SaveWriter();

}  // namespace platform::save
