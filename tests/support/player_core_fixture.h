#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "core/services/scenes.h"
#include "engine/ui/driver.h"
#include "engine/ui/screen.h"
#include "platform/backend/backend.h"
#include "platform/device/device.h"
#include "player/header/share_settings.h"
#include "player/player_core.h"
#include "player/playfab/playfab_core.h"
#include "support/boot_fixture.h"
#include "support/server_purse.h"

// The booted game with its header, a back-end database of its own, and the phone's share
// sheet and screen capture left as the test set them only for that test.
class PlayerCoreFixture : public BootFixture {
 protected:
  static constexpr const char* kHeader = "PlayerCore/Header";

  void TearDown() override {
    platform::device::SetShareSheet({});
    platform::device::SetScreenCapturer({});
    ShareSettings::ResetToEnvironment();
    ui::Screen::Reset();
    BootFixture::TearDown();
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
    if (paid > 0) CreditDiamonds(customId, paid);
    purse->GetUserInventory();
    Settle();
    return purse;
  }
  static void Settle() { EXPECT_TRUE(platform::backend::Client().Flush()); }
};
