#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/time/time_zone.h"
#include "base/time/wall_clock.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "core/services/scenes.h"
#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "engine/ui/rect_transform.h"
#include "frame/widgets/item_effect.h"
#include "support/boot_fixture.h"

// The booted game on the home screen with its rewards, on a phone set to Japan time (UTC+9)
// whose local clock the test sets.
class HomeRewardsFixture : public BootFixture {
 protected:
  static constexpr const char* kBonus = "PopupLoginBonus/Panel/";
  static constexpr const char* kMessage = "PopupMessage/Panel/";
  static constexpr const char* kOverlay = "ItemEffectCanvas/ItemEffect/Overlay";
  static constexpr const char* kChest = "Canvas/Treasure/Chest";
  static constexpr const char* kChestLabel = "Canvas/Treasure/Label";
  static constexpr const char* kChestGlow = "Canvas/Treasure/Glow";

  void SetUp() override {
    BootFixture::SetUp();
    base::WallClock::SetTimeZone(base::TimeZone::Fixed(9 * 60));
  }

  static base::DateTime Local(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    return base::DateTime(year, month, day, hour, minute, second, 0, base::DateTimeKind::Local);
  }
  // Sets the phone's clock to the local time `local`.
  static void SetLocalNow(base::DateTime local) { base::WallClock::SetUtcNow(local.ToUniversalTime()); }

  // What the save holds before the game starts: a named player unless `change` says otherwise.
  static void SaveRecord(const std::function<void(PlayerDataEntity&)>& change) {
    PlayerDataService saved;
    saved.Main->UserName = "太郎";
    change(*saved.Main);
    saved.SavePlayerData();
  }
  static PlayerDataEntity& Record() { return *SVC::PlayerData()->Main; }
  // The record as the local save holds it.
  static PlayerDataEntity SavedRecord() {
    PlayerDataService saved;
    saved.LoadPlayerData();
    return *saved.Main;
  }

  // A launch of the game at the local time `local`, walked to "Home".
  void LaunchAt(base::DateTime local) {
    RestartGame();
    base::WallClock::SetTimeZone(base::TimeZone::Fixed(9 * 60));
    SetLocalNow(local);
    ASSERT_NO_FATAL_FAILURE(WalkToHome());
  }

  // Leaves "Home" for "Shop" and comes back, as a player does between two visits.
  void ReenterHome() {
    SVC::Scene()->LoadScene(Scenes::Shop);
    ASSERT_TRUE(StepUntilScene("Shop"));
    SVC::Scene()->LoadScene(Scenes::Home);
    ASSERT_TRUE(StepUntilScene("Home"));
  }

  // Taps every item-get announcement away, in order, and returns their titles.
  static std::vector<std::string> DismissAnnouncements() {
    std::vector<std::string> titles;
    engine::Engine::Step();  // an announcement queued in this frame opens in the next
    for (int guard = 0; guard < 10 && ui::driver::IsShown(kOverlay); ++guard) {
      titles.push_back(ui::driver::TextOf(std::string(kOverlay) + "/Title"));
      EXPECT_TRUE(ui::driver::Press(kOverlay));
      engine::Engine::StepSeconds(1);
    }
    return titles;
  }

  // Taps the OK of the topmost message popup (several may be open at one place).
  static bool TapMessageOk() {
    auto ok = ui::driver::Find(std::string(kMessage) + "Ok");
    if (!ok || !ok->ActiveInHierarchy()) return false;
    ui::driver::Tap(ui::RectOf(ok)->CanvasBounds().Center());
    return true;
  }

  static int ShownMarks() {
    int shown = 0;
    for (int day = 1; day <= 5; ++day)
      if (ui::driver::IsShown(std::string(kBonus) + "Days/Day" + std::to_string(day) + "/Stamp")) ++shown;
    return shown;
  }
};
