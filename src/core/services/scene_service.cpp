/*
 * Runs a scene change in a fixed order: the pending actions, the record of a first view and its
 * save, the view report, then the hook or a direct asynchronous load. The player record is the
 * only state it writes outside itself.
 */
#include "core/services/scene_service.h"

#include <algorithm>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "core/services/scenes.h"
#include "engine/scene.h"
#include "platform/analytics/analytics.h"

void SceneService::LoadScene(Scenes scene) {
  // The list is moved out before it runs, so an action that queues another adds it to the emptied
  // member, for the next change, and not to the vector being walked.
  auto actions = std::move(OnLoadSceneList);
  OnLoadSceneList.clear();
  for (auto& action : actions)
    if (action) action();

  const std::string name = SceneName(scene);
  auto playerData = SVC::PlayerData();
  const auto viewed = playerData->Main->GetTodayViewScene();
  std::string joined;
  for (const auto& v : viewed) joined += v;
  base::log::Info("View:" + joined);
  if (std::find(viewed.begin(), viewed.end(), name) == viewed.end()) {
    base::log::Info("Set View:" + name);
    platform::analytics::Send("UniqueViewScene", {{name, true}});
    auto& scenes = playerData->Main->ViewScenes;
    // Names are joined with a slash: "Home", then "Shop", is stored as "Home/Shop".
    scenes = scenes.empty() ? name : scenes + "/" + name;
    playerData->SavePlayerData();
  }
  platform::analytics::Send("ViewScene", {{name, true}});

  if (PresentHook) {
    PresentHook(name);
  } else {
    base::log::Warning("SceneTransition がないため直接シーンを読み込みます: " + name);
    engine::SceneManager::LoadSceneAsync(name);
  }
  // Garbage collection and unloading unreferenced assets: memory here is freed as it goes.
}

namespace {
// The hook is static and outlives each service object; after the reset, scenes load directly until
// it is filled again.
const base::GlobalReset kReset{base::ResetPhase::State, [] { SceneService::PresentHook = nullptr; }};
}  // namespace
