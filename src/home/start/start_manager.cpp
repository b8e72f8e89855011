/*
 * Loads the player record at the start of the run, sets the frame rate, applies the saved volumes
 * and starts the music. The other methods here rewrite the record for testing.
 */
#include "home/start/start_manager.h"

#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "engine/engine.h"
#include "frame/sound/sound_manager.h"
#include "platform/save/save_file.h"

void StartManager::Start() {
  auto playerData = SVC::PlayerData();
  playerData->LoadPlayerData();
  engine::Application::SetTargetFrameRate(60);
  if (auto sound = SoundManager::Instance()) {
    // Needs the loaded record, and goes before `PlayBgm` so that the music starts at the saved
    // volume.
    sound->Volume().bgm = playerData->Main->BGMVolume;
    sound->Volume().se = playerData->Main->SEVolume;
    sound->PlayBgm("main");
  }
  auto self = engine::RefTo(this);
  // The scene may be left within this second, so the callback looks the manager up again.
  Invoke("DelayRequestIDFA", 1.0, [self] {
    if (auto* manager = self.Get()) manager->DelayRequestIDFA();
  });
}

void StartManager::ResetLevel() {
  platform::save::DeleteFile();
  // A new service drops the values still in memory; deleting the file alone would leave them in
  // use.
  GameManager::Instance().PlayerData = std::make_shared<PlayerDataService>();
  GameManager::Instance().PlayerData->LoadPlayerData();
}

void StartManager::DebugAddDiamond() {
  auto playerData = SVC::PlayerData();
  playerData->Main->Diamond += 100;
  playerData->SavePlayerData();
}

void StartManager::ClearLevel() {
  SVC::MasterData()->LoadMasterDataAsyncIfNeeded([] {
    auto playerData = SVC::PlayerData();
    const auto& questions = SVC::MasterData()->MasterData->QuestionList;
    // One level per five questions, rounded down: 1003 questions give 200.
    playerData->Main->Exp = static_cast<int>(questions.size()) / 5;
    // Emptied first so that each question is listed once, however often this runs.
    playerData->UnlockItemList.clear();
    for (const auto& q : questions) playerData->UnlockItemList.emplace_back(q.Id);
    playerData->SavePlayerData();
  });
}
