#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/backend/admin_command.h"
#include "platform/backend/backend.h"
#include "platform/backend/store.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "player/playfab/playfab_core.h"
#include "player/playfab/playfab_login.h"
#include "support/game_fixture.h"

// A fresh game with its own back-end database in the test's data folder.
class PlayFabFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    platform::backend::CloseClient();
    platform::backend::SetDatabasePath(dataFolder_ / "backend.sqlite3");
  }
  void TearDown() override {
    platform::backend::CloseClient();
    platform::backend::ResetDatabasePath();
    platform::backend::TitleSettings::ResetToDefaults();
    GameFixture::TearDown();
  }

  static platform::backend::Backend& Client() { return platform::backend::Client(); }
  static void Settle() { ASSERT_TRUE(Client().Flush()); }

  static engine::Ref<PlayFabCore> CreateCore() {
    return engine::GameObject::Create("PlayFabCore")->AddComponent<PlayFabCore>();
  }
  // The login object of a scene; it logs in at its first frame.
  static engine::Ref<PlayFabLogin> CreateLogin() {
    return engine::GameObject::Create("PlayFabLogin")->AddComponent<PlayFabLogin>();
  }

  // An account made by another device of the same back-end; gives its player id.
  std::string RegisterElsewhere(const std::string& customId) {
    platform::backend::Backend other(platform::backend::DatabasePath());
    std::string playerId;
    other.LoginWithCustomId(customId, true, [&](const auto& r) { playerId = r.playFabId; }, {});
    EXPECT_TRUE(other.Flush());
    return playerId;
  }
  // Paid diamonds arrive through the operator's tool.
  void Credit(const std::string& id, int amount) {
    std::ostringstream out, err;
    ASSERT_EQ(platform::backend::RunAdminCommand(
                  {"--db", platform::backend::DatabasePath().string(), "credit", id, std::to_string(amount)}, out, err),
              0)
        << err.str();
  }
  // The server's diamond balance of the account of `id`; -1 when there is no such account.
  int ServerDiamonds(const std::string& id) {
    platform::backend::Store store;
    if (store.Open(platform::backend::DatabasePath(), platform::backend::Store::OpenMode::ExistingOnly)) return -1;
    const auto account = store.FindAccount(id);
    if (!account.ok) return -1;
    const auto balances = store.ReadBalances(account.value.playerId).value;
    const auto it = balances.find("DI");
    return it == balances.end() ? 0 : it->second;
  }
  static bool AnyLogLineHolds(const std::string& text) {
    for (const auto& entry : platform::log::Entries())
      if (entry.text.find(text) != std::string::npos) return true;
    return false;
  }
};
