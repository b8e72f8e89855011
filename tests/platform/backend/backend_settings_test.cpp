/*
 * Checks which source decides the database path and what the title settings default to. The path
 * depends on process-wide state, the environment and two overrides, so the test that changes it
 * also resets it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "base/paths/data_folder.h"
#include "platform/backend/settings.h"

using namespace platform::backend;

TEST(BackendSettings, DatabasePathPrefersTheSettingThenTheVariableThenTheDataFolder) {
  base::paths::SetDataFolder("/tmp/lexiquor-data");
  unsetenv("LEXIQUOR_BACKEND_DB");
  EXPECT_EQ(DatabasePath(), std::filesystem::path("/tmp/lexiquor-data/backend.sqlite3"));
  // An empty variable counts as unset, so the data folder still decides.
  setenv("LEXIQUOR_BACKEND_DB", "", 1);
  EXPECT_EQ(DatabasePath(), std::filesystem::path("/tmp/lexiquor-data/backend.sqlite3"));
  setenv("LEXIQUOR_BACKEND_DB", "/srv/shared.sqlite3", 1);
  EXPECT_EQ(DatabasePath(), std::filesystem::path("/srv/shared.sqlite3"));
  // The variable is still set here, which shows that the explicit setting wins.
  SetDatabasePath("/tmp/mine.sqlite3");
  EXPECT_EQ(DatabasePath(), std::filesystem::path("/tmp/mine.sqlite3"));

  ResetDatabasePath();
  unsetenv("LEXIQUOR_BACKEND_DB");
  base::paths::ResetDataFolder();
}

TEST(BackendSettings, TitleSettingsDefaultToTheDiamondCurrencyStartingAtZero) {
  const TitleSettings defaults = TitleSettings::Current();
  EXPECT_EQ(defaults.currencyCode, "DI");
  EXPECT_EQ(defaults.initialBalance, 0);
  EXPECT_FALSE(defaults.titleId.empty());
}
