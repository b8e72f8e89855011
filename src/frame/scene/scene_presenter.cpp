/*
 * Requests the music for the scene name, if there is a sound manager, then passes the load on.
 */
#include "frame/scene/scene_presenter.h"

#include "base/log/log.h"
#include "engine/scene.h"
#include "frame/scene/scene_transition.h"
#include "frame/sound/sound_manager.h"

void PresentSceneChange(const std::string& name) {
  if (auto sound = SoundManager::Instance()) {
    if (name != "Exam")
      sound->PlayBgm("main");
    else
      sound->StopBgm();
    // "Battle" passes the first check as well, so "main" is requested before this track.
    if (name == "Battle") sound->PlayBgm("8bit_battle_stage");
  }

  if (auto transition = SceneTransition::instance) {
    transition->LoadScene(name);
  } else {
    base::log::Warning("SceneTransition がないため直接シーンを読み込みます: " + name);
    engine::SceneManager::LoadSceneAsync(name);
  }
}
