#pragma once

#include <filesystem>
#include <string>

#include "service_logic/backend/backend_service.h"

namespace platform::backend {

// The game's title on the back-end: which title the database serves, the code of its diamond
// currency and the balance a new account starts with.
struct TitleSettings {
  static constexpr const char* kDefaultTitleId = service_logic::backend::kDefaultTitleId;
  static constexpr const char* kDefaultCurrencyCode = service_logic::backend::kDefaultCurrencyCode;
  static constexpr int kDefaultInitialBalance = service_logic::backend::kDefaultInitialBalance;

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
