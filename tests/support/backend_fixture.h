#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend/backend.h"
#include "service_logic/backend/store.h"
#include "support/engine_fixture.h"
#include "support/scratch_folder.h"

// What one request answered, once it has arrived.
template <class T>
struct Answered {
  std::optional<T> value;
  std::optional<platform::backend::Error> error;
  int calls = 0;

  std::function<void(const T&)> OnSuccess() {
    return [this](const T& v) {
      value = v;
      ++calls;
    };
  }
  platform::backend::ErrorCallback OnError() {
    return [this](const platform::backend::Error& e) {
      error = e;
      ++calls;
    };
  }
  bool Arrived() const { return calls > 0; }
  std::string ErrorCode() const { return error ? error->code : ""; }
};

// A fresh engine and an empty database file in a temporary folder for each test.
class BackendFixture : public EngineFixture {
 protected:
  void TearDown() override {
    platform::backend::TitleSettings::ResetToDefaults();
    EngineFixture::TearDown();
  }

  std::filesystem::path DatabaseFile() const { return folder_.path() / "backend.sqlite3"; }

  // Logs `backend` in as `customId` (creating the account) and gives the player id.
  static std::string LogIn(platform::backend::Backend& backend, const std::string& customId) {
    Answered<platform::backend::LoginResult> login;
    backend.LoginWithCustomId(customId, true, login.OnSuccess(), login.OnError());
    EXPECT_TRUE(backend.Flush());
    EXPECT_TRUE(login.value) << login.ErrorCode();
    return login.value ? login.value->playFabId : "";
  }

  // The balances as another connection reads them from the file.
  platform::backend::Balances BalancesOnDisk(const std::string& playerId) const {
    platform::backend::Store store;
    EXPECT_FALSE(store.Open(DatabaseFile(), platform::backend::Store::OpenMode::ExistingOnly));
    return store.ReadBalances(playerId).value;
  }

  // Credits the player's purse directly, as the operator's tool does.
  void Credit(const std::string& playerId, int amount, const std::string& currency = "DI") const {
    platform::backend::Store store;
    ASSERT_FALSE(store.Open(DatabaseFile(), platform::backend::Store::OpenMode::ExistingOnly));
    ASSERT_TRUE(store.ChangeBalance(playerId, currency, amount).ok);
  }

  ScratchFolder folder_;
};
