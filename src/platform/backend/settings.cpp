/*
 * Holds the process-wide title settings and the database path override behind one mutex, handing
 * out copies so that threads can read while another changes them. Values not set fall back to
 * defaults, and a global reset clears both.
 */
#include "platform/backend/settings.h"

#include <mutex>
#include <optional>

#include "base/environment/environment.h"
#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"

namespace platform::backend {
namespace {

std::mutex g_mutex;
std::optional<TitleSettings> g_title;
std::optional<std::filesystem::path> g_databasePath;

}  // namespace

TitleSettings TitleSettings::Current() {
  std::lock_guard lock(g_mutex);
  // The result is copied before `lock` is released, so no caller sees half-written settings.
  return g_title ? *g_title : TitleSettings{};
}

void TitleSettings::Use(TitleSettings settings) {
  std::lock_guard lock(g_mutex);
  g_title = std::move(settings);
}

void TitleSettings::ResetToDefaults() {
  std::lock_guard lock(g_mutex);
  g_title.reset();
}

std::filesystem::path DatabasePath() {
  {
    // The lock covers only the override; the environment and the data folder are looked up without
    // it.
    std::lock_guard lock(g_mutex);
    if (g_databasePath && !g_databasePath->empty()) return *g_databasePath;
  }
  if (auto env = base::environment::Variable("LEXIQUOR_BACKEND_DB")) return *env;
  return base::paths::DataFolder() / kDatabaseFileName;
}

void SetDatabasePath(std::filesystem::path path) {
  std::lock_guard lock(g_mutex);
  g_databasePath = std::move(path);
}

void ResetDatabasePath() {
  std::lock_guard lock(g_mutex);
  g_databasePath.reset();
}

}  // namespace platform::backend

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] {
                                 platform::backend::TitleSettings::ResetToDefaults();
                                 platform::backend::ResetDatabasePath();
                               }};
}  // namespace
