#include "core/root/base_scene_controller.h"

#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"

void BaseSceneController::Awake() {
  GM::I().PlayerData->LoadPlayerDataOnAwake();
  auto self = engine::RefTo(this);
  GM::I().MasterData->LoadMasterDataAsyncIfNeeded([self] {
    // A controller whose scene was left before the data arrived is gone: nothing to set up.
    if (auto* controller = self.Get()) controller->OnLoadData();
  });
}
