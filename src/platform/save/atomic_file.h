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

// Replaces `file` with `bytes` so that a crash at any point leaves either the old
// or the new file whole: write a temporary file, fsync it, rename it over `file`,
// fsync the folder. The temporary file is created beside `file` under a fresh name
// ("<file>.tmp-XXXXXX"), exclusively, so that concurrent writers never share one and
// nothing already there is followed. The folder must exist. False, with an error
// logged, on failure.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Removes what killed writers left beside `file`: every entry other than a folder whose
// name starts with "<file>.tmp". Links are removed, never followed.
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

}  // namespace platform::save
