/*
 * Assembles the Battle scene: popup templates, the network and controller objects, the canvas with
 * its four views, the match display and the word board. A single BattleViews passes through the
 * builders, which read from it what was stored earlier, so their order matters. The finished set
 * goes to BattleManager, and the four views go to SwitchObject.
 */
#include "battle/battle_gui.h"

#include "battle/answer/battle_answer_control.h"
#include "battle/battle_parts_gui.h"
#include "battle/board/battle_select_question.h"
#include "battle/lobby/battle_menu.h"
#include "battle/lobby/battle_popups_gui.h"
#include "battle/match/battle_manager.h"
#include "battle/ranking/popup_battle_ranking.h"
#include "battle_net/network_status_texts.h"
#include "battle_net/photon_scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/switch/switch_object.h"

namespace {

#ifdef LEXIQUOR_DEVELOPER_BUILD
constexpr bool kDeveloperNetworkStatus = true;
#else
constexpr bool kDeveloperNetworkStatus = false;
#endif

}  // namespace

void BuildBattleScene() {
  RegisterBattlePopupTemplates();
  RegisterBattleRankingTemplate();

  engine::GameObject::Create("PhotonScene")->AddComponent<PhotonScene>();
  auto controllerObject = engine::GameObject::Create("BattleManager");
  auto switcher = controllerObject->AddComponent<SwitchObject>();
  auto manager = controllerObject->AddComponent<BattleManager>();
  BattleViews views;
  // Must be set before BuildLobbyView, which copies it into the menu.
  views.switchobject = switcher;

  auto canvas = ui::CreateCanvas("Canvas");
  canvas->AddComponent<ui::Image>()->color = palette::kBattleBackground;

  auto lobby = battle_scene::BuildLobbyView(canvas, views);
  // Comes before the answer view, which takes over the buzz button wired here.
  auto question = battle_scene::BuildQuestionView(canvas, views);
  auto answer = battle_scene::BuildAnswerView(canvas, views);
  auto result = battle_scene::BuildResultView(canvas, views);
  battle_scene::BuildMatchHud(canvas, views);
  // Developer builds: the connection's state below the waiting indicator, while matching.
  if (auto menu = canvas->GetComponentInChildren<BattleMenu>(true);
      kDeveloperNetworkStatus && menu && menu->_waitingText) {
    // As a child of the waiting indicator it appears and disappears with it.
    auto status = ui::CreateUiObject("NetworkStatus", menu->_waitingText);
    ui::RectOf(status)->Place({0.5f, 0}, {1000, 600}, {0, -350});
    AddNetworkStatusTexts(status);
  }

  if (auto answers = views.answerC; answers && answers->_blockObj) {
    auto board = battle_scene::BuildWordBoard(answers->_blockObj);
    answers->_battlesSelectQuestion = board;
    // Carries the result of the board's CheckWard to the answer control.
    board->verdict = [answers](bool right) {
      if (answers) answers->BlockTrue(right);
    };
  }

  manager->SetViews(views);
  // The position in this list is the view's number, 0 for the lobby to 3 for the result. The loop
  // starts at 1, so only the lobby stays active among them.
  switcher->_objects = {lobby, question, answer, result};
  for (size_t i = 1; i < switcher->_objects.size(); ++i) switcher->_objects[i]->SetActive(false);
}
