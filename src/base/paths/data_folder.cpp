#include "base/paths/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "base/environment/environment.h"
#include "base/log/log.h"
#include "base/reset/global_reset.h"

namespace base::paths {
namespace {

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

std::filesystem::path DataFolder() {
  if (Override()) return *Override();
  using environment::Variable;
  if (auto dir = Variable("LEXIQUOR_DATA_DIR")) return *dir;
  if (auto xdg = Variable("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "lexiquor";
  if (auto home = Variable("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "lexiquor";
  return std::filesystem::path(".lexiquor");
}

void SetDataFolder(std::filesystem::path folder) { Override() = std::move(folder); }

void ResetDataFolder() { Override().reset(); }

bool CreateDataFolder() {
  const std::filesystem::path folder = DataFolder();
  const auto fail = [&](int error) {
    log::Error("[DataFolder] Cannot create " + folder.string() + ": " + std::generic_category().message(error));
    return false;
  };
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return fail(errno);
  }
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) || fail(ENOTDIR);
}

}  // namespace base::paths

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { base::paths::ResetDataFolder(); }};
}  // namespace
