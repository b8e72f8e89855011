#include "base/paths/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/paths/data_folder.h"

namespace base::paths {

InstanceLock::InstanceLock() {
  const std::filesystem::path folder = DataFolder();
  if (!CreateDataFolder()) {
    problem_ = "cannot create the data folder " + folder.string();
    return;
  }
  const std::filesystem::path file = folder / kLockFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    problem_ = "cannot open " + file.string() + ": " + std::generic_category().message(errno);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    problem_ = error == EWOULDBLOCK ? "another Lexiquor is already running on the data folder " + folder.string()
                                    : "cannot lock " + file.string() + ": " + std::generic_category().message(error);
    return;
  }
  fd_ = fd;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace base::paths
