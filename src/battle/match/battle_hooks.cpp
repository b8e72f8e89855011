#include "battle/match/battle_hooks.h"

#include <optional>

#include "battle/answer/battle_answer_control.h"
#include "battle/match/battle_manager.h"
#include "battle_net/photon_scene.h"
#include "battle_net/question_gate.h"
#include "frame/switch/switch_object.h"

void InstallBattleHooks() {
  // Claims this player's answer right, then starts the answer countdown; each does nothing
  // when its owner is not there.
  SwitchObject::AnswerOverlayHook = [] {
    if (auto driver = PhotonScene::main) driver->SetAnswer(true);
    if (auto control = BattleAnswerControl::main) control->TimerPlay();
  };
  QuestionGate::CurrentHook = []() -> std::optional<QuestionGate> {
    if (auto manager = BattleManager::main) return manager->Gate();
    return std::nullopt;
  };
}
