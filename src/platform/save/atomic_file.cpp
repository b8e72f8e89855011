/*
 * Reads whole files and replaces them by way of a temporary file in the same folder. New bytes are
 * written, synced and closed under a fresh name before a rename puts them in place, so a failure
 * before the rename leaves the old file untouched. Failed system calls come back as a status or
 * false, with errno turned into text close to the call that set it. A separate sweep deletes
 * temporaries that earlier writers left behind.
 */
#include "platform/save/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "base/log/log.h"

namespace platform::save {
namespace {

constexpr const char* kTemporarySuffix = ".tmp";

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// Closes the descriptor when it goes out of scope unless it was closed already.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  bool Close() {
    // Cleared before closing, so the destructor cannot close the same number again, even when
    // close reports an error.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: if 4 of 10 bytes went out, the next pass offers the remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable. Not every file system supports it, so a failure is only a warning.
void SyncFolder(std::filesystem::path folder) {
  if (folder.empty()) folder = ".";
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid() || ::fsync(dir.get()) != 0)
    base::log::Warning("[SaveFile] Cannot sync folder " + folder.string() + ": " + ErrnoText());
}

}  // namespace

FileContents ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
  FileContents result;
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    if (errno == ENOENT || errno == ENOTDIR) return result;  // no such file, or a file in place of a folder
    result.status = ReadStatus::Failed;
    result.error = ErrnoText();
    return result;
  }
  struct stat info {};
  // The size serves only to refuse early and to reserve; the loop below reads to the end of the
  // file even if this is 0. A file of exactly maxBytes is accepted.
  if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) {
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
      result.status = ReadStatus::Failed;
      result.error = "larger than " + std::to_string(maxBytes) + " bytes";
      return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      result.status = ReadStatus::Failed;
      result.error = ErrnoText();
      // Drops the part already read, so a Failed result carries no bytes.
      result.bytes.clear();
      return result;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  result.status = ReadStatus::Ok;
  return result;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  // mkostemp overwrites the six X in place, so afterwards this string is the real name used by the
  // rename and by fail.
  std::string temporary = file.string() + kTemporarySuffix + "-XXXXXX";
  const auto fail = [&](const char* step, bool remove_temporary) {
    // Taken first, because unlink may change errno.
    const std::string reason = ErrnoText();
    if (remove_temporary) ::unlink(temporary.c_str());
    base::log::Error("[SaveFile] Cannot write " + file.string() + " (" + step + " " + temporary + "): " + reason);
    return false;
  };

  // mkostemp opens with O_CREAT | O_EXCL and mode 0600.
  Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.valid()) return fail("creating", false);
  if (!WriteAll(fd.get(), bytes)) return fail("writing", true);
  // Syncing must precede the rename; otherwise a crash could leave the final name on data that
  // never reached the disk.
  if (::fsync(fd.get()) != 0) return fail("syncing", true);
  if (!fd.Close()) return fail("closing", true);
  if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("renaming", true);
  SyncFolder(file.parent_path());
  return true;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + kTemporarySuffix;
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    // For "a.json" this matches "a.json.tmp" and "a.json.tmp-Ab12Cd". Only the name is checked, so
    // a temporary still being written matches too. symlink_status looks at the link itself, so a
    // link to a folder is removed as a link.
    if (!path.filename().string().starts_with(prefix) || std::filesystem::is_directory(it->symlink_status(ec)))
      continue;
    std::error_code removeError;
    std::filesystem::remove(path, removeError);
    if (removeError)
      base::log::Warning("[SaveFile] Cannot remove leftover " + path.string() + ": " + removeError.message());
  }
}

}  // namespace platform::save
