#pragma once

#include <string>

namespace base::paths {

inline constexpr const char* kLockFileName = "lexiquor.lock";

// Keeps a second game off the data folder: an advisory lock (flock) on a file in the
// folder, taken on construction and held while the object lives. Creates the folder
// when it is missing. A link in place of the lock file is not followed.
class InstanceLock {
 public:
  InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  bool held() const { return fd_ >= 0; }
  // Why the lock is not held, in one line; empty when it is.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  std::string problem_;
};

}  // namespace base::paths
