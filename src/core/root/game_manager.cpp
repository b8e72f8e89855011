/*
 * Builds the service root at first access and drops it through DestroyInstance, which the global
 * reset also calls in its State phase.
 */
#include "core/root/game_manager.h"

#include "base/reset/global_reset.h"
#include "core/services/gacha_service.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"

std::unique_ptr<GameManager> GameManager::mInstance;

GameManager& GameManager::Instance() {
  if (!mInstance) mInstance = std::make_unique<GameManager>();
  return *mInstance;
}

// References from Instance dangle after this; a service lives on only while another shared_ptr
// holds it.
void GameManager::DestroyInstance() { mInstance.reset(); }

// mInstance is still empty here, so a service constructor must not call Instance.
GameManager::GameManager()
    : Debug(std::make_shared<DebugService>()),
      PlayerData(std::make_shared<PlayerDataService>()),
      MasterData(std::make_shared<MasterDataService>()),
      Scene(std::make_shared<SceneService>()),
      Gacha(std::make_shared<GachaService>()) {}

GameManager::~GameManager() = default;

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { GameManager::DestroyInstance(); }};
}  // namespace
