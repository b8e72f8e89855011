#pragma once

#include <filesystem>
#include <string>

namespace platform::backend {

// The game's title on the back-end: which title the database serves, the code of its diamond
// currency and the balance a new account starts with.
struct TitleSettings {
  static constexpr const char* kDefaultTitleId = "LEXIQUOR";
  static constexpr const char* kDefaultCurrencyCode = "DI";
  static constexpr int kDefaultInitialBalance = 0;

  std::string titleId = kDefaultTitleId;
  std::string currencyCode = kDefaultCurrencyCode;
  int initialBalance = kDefaultInitialBalance;

  // The settings in force: the ones given to Use(), else the defaults. Any thread.
  static TitleSettings Current();
  static void Use(TitleSettings settings);
  static void ResetToDefaults();
};

inline constexpr const char* kDatabaseFileName = "backend.sqlite3";

// The database file: the override when one is set, else $LEXIQUOR_BACKEND_DB, else
// backend.sqlite3 in the data folder. Empty values count as unset.
std::filesystem::path DatabasePath();
void SetDatabasePath(std::filesystem::path path);
void ResetDatabasePath();

}  // namespace platform::backend
