/*
 * Finds the folder for the game's data, where a folder set by code comes before the environment,
 * and the environment is read again at each call.
 */
#include "platform/paths/data_folder.h"

#include <optional>
#include <system_error>

#include "platform/environment/environment.h"
#include "platform/log/log.h"
#include "platform/engine/global_reset.h"

namespace platform::paths {
namespace {

// A static inside the function exists from its first use, so callers that run during static
// initialisation find it ready.
std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

std::filesystem::path DataFolder() {
  if (Override()) return *Override();
  using environment::Variable;
  if (auto dir = Variable("LEXIQUOR_DATA_DIR")) return *dir;
  // A relative XDG_DATA_HOME is passed over and HOME is tried next: HOME=/home/player gives
  // /home/player/.local/share/lexiquor.
  if (auto xdg = Variable("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "lexiquor";
  if (auto home = Variable("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "lexiquor";
  return std::filesystem::path(".lexiquor");
}

void SetDataFolder(std::filesystem::path folder) { Override() = std::move(folder); }

void ResetDataFolder() { Override().reset(); }

bool CreateDataFolder() {
  const std::filesystem::path folder = DataFolder();
  std::error_code ec;
  // A folder that exists already is no error, so calling this again is harmless.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    log::Error("[DataFolder] Cannot create " + folder.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace platform::paths

namespace {
const engine::GlobalReset kReset{engine::ResetPhase::State, [] {
  platform::paths::ResetDataFolder();
}};
}  // namespace
