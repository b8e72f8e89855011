#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/log/log.h"
#include "engine/game_object.h"
#include "platform/backend/backend.h"
#include "player/playfab/playfab_core.h"
#include "player/playfab/playfab_login.h"
#include "support/game_fixture.h"
#include "support/server_purse.h"

// A fresh game with its own back-end database in the test's data folder.
class PlayFabFixture : public GameFixture {
 protected:
  void TearDown() override {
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
  static bool AnyLogLineHolds(const std::string& text) {
    for (const auto& entry : base::log::Entries())
      if (entry.text.find(text) != std::string::npos) return true;
    return false;
  }
};
