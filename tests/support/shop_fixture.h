#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/services/player_data_service.h"
#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "home/shop/shop_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/backend/backend.h"
#include "platform/save/save_file.h"
#include "player/playfab/playfab_core.h"
#include "player/playfab/playfab_login.h"
#include "support/player_core_fixture.h"
#include "support/server_purse.h"

// The booted game walked from "Home" into "Shop", with diamonds in the save and on the server.
class ShopFixture : public PlayerCoreFixture {
 protected:
  static constexpr const char* kWindow = "Canvas/BuyWindow/Panel/";

  struct Wallet {
    int free = 0;  // the record's diamonds
    int paid = 0;  // the server purse's
    float stamina = 1;
    int coin = 0;
    int exp = 0;
    bool adBlock = false;
    bool allUnlock = false;
  };

  void EnterShop(const Wallet& wallet) {
    PlayerDataService saved;
    saved.Main->Diamond = wallet.free;
    saved.Main->Stamina = wallet.stamina;
    saved.Main->Coin = wallet.coin;
    saved.Main->Exp = wallet.exp;
    saved.Main->IsAdBlock = wallet.adBlock;
    saved.Main->IsAllUnlock = wallet.allUnlock;
    saved.SavePlayerData();
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    Settle();  // the login and its balance read
    identity_ = PlayFabLogin::GetOriginalUUID();
    if (wallet.paid > 0) {
      CreditDiamonds(identity_, wallet.paid);
      Purse()->GetUserInventory();
      Settle();
    }
    ASSERT_EQ(Purse()->DiamondCount, wallet.paid);
    ASSERT_TRUE(ui::driver::Press("Canvas/ShopButton"));
    ASSERT_TRUE(StepUntilScene("Shop"));
    platform::analytics::Clear();
  }

  // Closes the buy window when it is open, taps an item's entry, then one of the window's
  // purchase buttons.
  static bool Buy(const std::string& entry, int button) {
    if (ui::driver::IsShown("Canvas/BuyWindow") && !ui::driver::Press(std::string(kWindow) + "Close")) return false;
    if (!ui::driver::Press("Canvas/Items/" + entry)) return false;
    engine::Engine::Step();
    return BuyAgain(button);
  }
  static bool BuyAgain(int button) {
    return ui::driver::Press(std::string(kWindow) + "BuyButton" + std::to_string(button));
  }

  // Steps until the object at `path` shows, at most `frames` frames.
  static bool StepUntilShown(const std::string& path, int frames = 10) {
    for (int i = 0; i < frames && !ui::driver::IsShown(path); ++i) engine::Engine::Step();
    return ui::driver::IsShown(path);
  }
  // Another player on another phone: a fresh save, so a new identity and a new server account.
  void StartOver() {
    platform::save::DeleteFile();
    RestartGame();
  }

  static engine::Ref<ShopManager> Shop() {
    auto object = ui::driver::Find("ShopManager");
    return object ? object->GetComponent<ShopManager>() : engine::Ref<ShopManager>();
  }
  static engine::Ref<PlayFabCore> Purse() { return PlayFabCore::Instance(); }
  static std::string WindowText(const std::string& path) { return ui::driver::TextOf(std::string(kWindow) + path); }

  // Another device of the same player spends on the server, so this game's cache is too high.
  void SpendElsewhere(int amount) {
    platform::backend::Backend other(platform::backend::DatabasePath());
    other.LoginWithCustomId(identity_, false, {}, {});
    other.SubtractUserVirtualCurrency("DI", amount, {}, {});
    ASSERT_TRUE(other.Flush());
  }

  std::string identity_;
};
