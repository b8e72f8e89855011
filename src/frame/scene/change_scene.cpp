/*
 * Changes the scene on a button press, either at once or by handing the load to the interstitial
 * hook, which then runs it when the ad closes.
 */
#include "frame/scene/change_scene.h"

#include "base/reset/global_reset.h"
#include "core/root/game_manager.h"
#include "core/services/scene_service.h"
#include "engine/scene.h"
#include "engine/ui/controls.h"

void ChangeScene::ChangeScenes() {
  // Copied so that `load` does not need this component, which may be gone when the ad ends.
  const Scenes target = sceneName;
  auto load = [target] { SVC::Scene()->LoadScene(target); };
  if (IsAd && ShowInterstitialHook && ShowInterstitialHook(engine::SceneManager::ActiveSceneName(), load)) return;
  load();
}

void BindChangeScene(const engine::Ref<engine::GameObject>& button, Scenes scene, bool isAd) {
  auto change = button->AddComponent<ChangeScene>();
  change->sceneName = scene;
  change->IsAd = isAd;
  if (auto b = button->GetComponent<ui::Button>())
    b->onClick.AddListener([change] {
      if (auto* c = change.Get()) c->ChangeScenes();
    });
}

namespace {
// The hook is static and would otherwise outlive the state it was filled for.
const base::GlobalReset kReset{base::ResetPhase::State, [] { ChangeScene::ShowInterstitialHook = nullptr; }};
}  // namespace
