#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::save {

enum class ReadStatus { Ok, Missing, Failed };

struct FileContents {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;  // the whole file when status is Ok
  std::string error;  // why reading failed when status is Failed
};

// A file larger than `maxBytes` is not read: it counts as Failed.
FileContents ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// Where WriteFileAtomically stages the new contents of `file`: beside it, in the same folder.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);

// Replaces `file` with `bytes` so that a crash at any point leaves either the old
// or the new file whole: write a temporary file, fsync it, rename it over `file`,
// fsync the folder. The folder must exist. False, with an error logged, on failure.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace platform::save
