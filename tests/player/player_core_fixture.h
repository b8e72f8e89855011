#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "frame/scene/scenes.h"
#include "platform/backend/admin_command.h"
#include "platform/backend/backend.h"
#include "platform/backend/store.h"
#include "platform/device/device.h"
#include "platform/ui/driver.h"
#include "platform/ui/screen.h"
#include "player/header/share_settings.h"
#include "player/player_core.h"
#include "player/playfab/playfab_core.h"
#include "support/boot_fixture.h"

// The booted game with its header, a back-end database of its own, and the phone's share
// sheet and screen capture left as the test set them only for that test.
class PlayerCoreFixture : public BootFixture {
 protected:
  static constexpr const char* kHeader = "PlayerCore/Header";

  void SetUp() override {
    BootFixture::SetUp();
    platform::backend::CloseClient();
    platform::backend::SetDatabasePath(dataFolder_ / "backend.sqlite3");
  }
  void TearDown() override {
    platform::backend::CloseClient();
    platform::backend::ResetDatabasePath();
    platform::device::SetShareSheet({});
    platform::device::SetScreenCapturer({});
    ShareSettings::ResetToEnvironment();
    ui::Screen::Reset();
    BootFixture::TearDown();
  }

  // Launches, taps the title and waits until "Home" is on screen.
  void BootToHome() {
    Boot();
    ASSERT_TRUE(ui::driver::Press("Canvas/StartButton"));
    ASSERT_TRUE(StepUntilScene("Home"));
  }
  // Changes scene the game's way and waits until it is on screen.
  void Go(Scenes scene) {
    SVC::Scene()->LoadScene(scene);
    ASSERT_TRUE(StepUntilScene(SceneName(scene)));
  }

  static PlayerDataEntity& Record() { return *SVC::PlayerData()->Main; }
  // The record as the local save holds it.
  static PlayerDataEntity SavedRecord() {
    PlayerDataService saved;
    saved.LoadPlayerData();
    return *saved.Main;
  }
  static engine::Ref<PlayerCore> Header() { return PlayerCore::Instance(); }
  static std::string HeaderText(const std::string& path) {
    return ui::driver::TextOf(std::string(kHeader) + "/" + path);
  }
  static bool HeaderShows(const std::string& path = "") {
    return ui::driver::IsShown(path.empty() ? std::string(kHeader) : std::string(kHeader) + "/" + path);
  }
  static bool PressHeader(const std::string& path) { return ui::driver::Press(std::string(kHeader) + "/" + path); }
  // The file name of the picture the header's badge shows; "" without one.
  static std::string BadgeFile() {
    auto header = Header();
    if (!header || !header->_targetRankImage || !header->_targetRankImage->sprite ||
        !header->_targetRankImage->sprite->texture)
      return "";
    return header->_targetRankImage->sprite->texture->file.filename().string();
  }

  // The purse object (the booted game's, else a new one), logged in to an account whose
  // server purse holds `paid` diamonds, read into its cache.
  engine::Ref<PlayFabCore> CreatePurse(const std::string& customId, int paid) {
    auto purse = PlayFabCore::Instance();
    if (!purse) purse = engine::GameObject::Create("PlayFabCore")->AddComponent<PlayFabCore>();
    platform::backend::Client().LoginWithCustomId(customId, true, {}, {});
    Settle();
    if (paid > 0) {
      std::ostringstream out, err;
      EXPECT_EQ(platform::backend::RunAdminCommand({"--db", platform::backend::DatabasePath().string(), "credit",
                                                    customId, std::to_string(paid)},
                                                   out, err),
                0)
          << err.str();
    }
    purse->GetUserInventory();
    Settle();
    return purse;
  }
  static void Settle() { EXPECT_TRUE(platform::backend::Client().Flush()); }
  // The server's diamonds of the account of `customId`; -1 without such an account.
  static int ServerDiamonds(const std::string& customId) {
    platform::backend::Store store;
    if (store.Open(platform::backend::DatabasePath(), platform::backend::Store::OpenMode::ExistingOnly)) return -1;
    const auto account = store.FindAccount(customId);
    if (!account.ok) return -1;
    const auto balances = store.ReadBalances(account.value.playerId).value;
    const auto it = balances.find("DI");
    return it == balances.end() ? 0 : it->second;
  }

  // How many events of `name` carry `key` as their parameter.
  static int EventCount(const std::string& name, const std::string& key) {
    int count = 0;
    for (const auto& event : platform::analytics::SentEvents())
      if (event.name == name && event.parameters.size() == 1 && event.parameters[0].first == key) ++count;
    return count;
  }
};
