/*
 * Passes the match driver's calls on to the scene: most go to BattleManager, the lost claim to
 * BattleAnswerControl and the presentation to BattleMenu. The one link object keeps no state and
 * looks its target up at every call, so a new scene needs no rewiring. InstallBattleDriverLink
 * sets the hook through which the driver finds it.
 */
#include "battle/match/battle_driver_link.h"

#include "battle/answer/battle_answer_control.h"
#include "battle/lobby/battle_menu.h"
#include "battle/match/battle_manager.h"
#include "battle_net/match_question_driver.h"

namespace {

// The scene's BattleManager as the match driver sees it; every call does nothing without one.
class BattleDriverLink : public MatchQuestionDriver {
 public:
  void SetAnswerObj(bool show, const std::string& message) override {
    if (auto m = BattleManager::main) m->SetAnswerObj(show, message);
  }
  void SetTimerActive(bool on) override {
    if (auto m = BattleManager::main) m->SetTimerActive(on);
  }
  // Goes through SetTimerActive, so the manager ignores it during wait time.
  void PauseTimer() override { SetTimerActive(false); }
  void SetTimerEnd() override {
    if (auto m = BattleManager::main) m->IsTimerEnd = true;
  }
  void SetNextQuestion() override {
    if (auto m = BattleManager::main) m->IsNextQuestion = true;
  }
  void SetEnemySurrender() override {
    if (auto m = BattleManager::main) m->IsEnemySurrender = true;
  }
  void PowerEndCoroutine() override {
    if (auto m = BattleManager::main) m->PowerEndCoroutine();
  }
  void NextQuestion() override {
    if (auto m = BattleManager::main) m->NextQuestion();
  }
  void SetAnswerType(const std::vector<int>& kinds) override {
    if (auto m = BattleManager::main) m->SetAnswerType(kinds);
  }
  void AnswerRightLost() override {
    if (auto answers = BattleAnswerControl::main) answers->ClaimLost();
  }
  void StartMatchingEffect() override {
    // Started on the menu, so the coroutine belongs to the menu and not to the manager.
    if (auto menu = BattleMenu::main) menu->StartCoroutine(menu->MatchingEffect());
  }
  const BotEntity* TargetBot() const override {
    auto m = BattleManager::main;
    return m ? m->TargetBot() : nullptr;
  }
  // Without a manager this reads true, as IsBotBlockTime does, while IsNextQuestion reads false; a
  // missing scene looks like waiting time.
  bool IsWaitTime() const override {
    auto m = BattleManager::main;
    return !m || m->IsWaitTime;
  }
  bool IsBotBlockTime() const override {
    auto m = BattleManager::main;
    return !m || m->IsBotBlockTime;
  }
  void SetBotBlockTime() override {
    if (auto m = BattleManager::main) m->IsBotBlockTime = true;
  }
  bool IsNextQuestion() const override {
    auto m = BattleManager::main;
    return m && m->IsNextQuestion;
  }
  float ExamTimer() const override {
    auto m = BattleManager::main;
    return m ? static_cast<float>(m->_examTimer) : 0;
  }
};

BattleDriverLink theLink;

}  // namespace

void InstallBattleDriverLink() {
  // Evaluated at each query, so the driver gets null as soon as the manager is gone. theLink has
  // static storage, so the pointer itself stays valid.
  MatchQuestionDriver::CurrentHook = []() -> MatchQuestionDriver* { return BattleManager::main ? &theLink : nullptr; };
}
