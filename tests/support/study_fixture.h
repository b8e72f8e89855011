#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "player/player_core.h"
#include "support/boot_fixture.h"

// The booted game walked from the title through "Home" into a study scene as a player does:
// what practice and exam tests share.
class StudyFixture : public BootFixture {
 protected:
  // What the save holds before the game starts.
  struct Progress {
    int exp = 0;  // the highest exam passed
    float stamina = 5;
    int coin = 0;
    int diaryAdCount = 4;
    std::vector<int> played = {};  // practice questions played
  };
  static void SaveProgress(const Progress& progress) {
    PlayerDataService saved;
    saved.Main->Exp = progress.exp;
    saved.Main->Stamina = progress.stamina;
    saved.Main->Coin = progress.coin;
    saved.Main->DiaryAdCount = progress.diaryAdCount;
    for (int id : progress.played) saved.UnlockItemList.emplace_back(id);
    saved.SavePlayerData();
  }

  // Presses Home's `button` and waits until `scene` is on screen.
  void EnterFromHomeBy(const std::string& button, const std::string& scene) {
    ASSERT_TRUE(ui::driver::Press("Canvas/" + button));
    ASSERT_TRUE(StepUntilScene(scene));
  }

  // Steps until the object at `path` shows, at most `frames` frames.
  static bool StepUntilShown(const std::string& path, int frames = 10) {
    for (int i = 0; i < frames; ++i) {
      if (ui::driver::IsShown(path)) return true;
      engine::Engine::Step();
    }
    return ui::driver::IsShown(path);
  }
  // Presses a button of a popup once it has opened.
  static bool PressWhenShown(const std::string& path) { return StepUntilShown(path) && ui::driver::Press(path); }

  // Changes the master data in memory.
  template <class Change>
  static void EditMaster(Change change) {
    auto copy = std::make_shared<GameMaster>(Master());
    change(*copy);
    SVC::MasterData()->MasterData = copy;
  }

  static engine::Ref<PlayerCore> Header() { return PlayerCore::Instance(); }
  static PlayerDataEntity& Record() { return *SVC::PlayerData()->Main; }
  static const GameMaster& Master() { return *SVC::MasterData()->MasterData; }
};
