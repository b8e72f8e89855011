/*
 * Installs the subsystems' hooks first and then ties each scene name to the function that builds
 * it.
 */
#include "home/scene_registry.h"

#include "battle/battle_gui.h"
#include "battle/match/battle_hooks.h"
#include "battle_net/photon_scene.h"
#include "engine/scene.h"
#include "frame/frame_hooks.h"
#include "frame/scene/placeholder_gui.h"
#include "home/gacha/gacha_gui.h"
#include "home/home_gui.h"
#include "home/shop/shop_gui.h"
#include "home/start/start_gui.h"
#include "player/player_hooks.h"
#include "study/exam/exam_gui.h"
#include "study/exercises/exercises_gui.h"

void RegisterGameScenes() {
  InstallFrameHooks();
  InstallPlayerHooks();
  InstallBattleNetHooks();
  InstallBattleHooks();
  using engine::SceneManager::Register;
  Register("Start", BuildStartScene);
  // A lambda, because the placeholder builder needs its texts passed, whereas the other builders
  // are handed over directly.
  Register("Loading", [] { BuildPlaceholderScene("読み込み中", ""); });
  Register("Home", BuildHomeScene);
  Register("Exercises", BuildExercisesScene);
  Register("Gacha", BuildGachaScene);
  Register("Exam", BuildExamScene);
  Register("Shop", BuildShopScene);
  Register("Battle", BuildBattleScene);
}
