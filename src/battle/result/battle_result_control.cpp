/*
 * Shows the outcome of a finished match, updates the saved battle record and then ends the match's
 * connection. Init leads through EndCheck to ResultView, which reads the scores from the player
 * views, judges them, saves wins, losses and streak, and schedules EndGame one second later.
 * EndGame empties the player list, so the scores have to be read before it. OnDestroy calls
 * EndGame as well, and `ended_` lets only the first call do the work.
 */
#include "battle/result/battle_result_control.h"

#include <algorithm>
#include <string>

#include "battle/match/battle_manager.h"
#include "battle/ranking/popup_battle_ranking.h"
#include "battle_net/photon_params.h"
#include "battle_net/photon_scene.h"
#include "battle_net/photon_service.h"
#include "battle_net/player_photon_view.h"
#include "core/root/game_manager.h"
#include "core/services/scene_service.h"
#include "core/services/scenes.h"
#include "frame/layout/view_helpers.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/sound/sound_manager.h"
#include "platform/save/save_file.h"
#include "player/player_core.h"

namespace {

const std::string kWinKey = PhotonParams::BattlePath + "win";
const std::string kLoseKey = PhotonParams::BattlePath + "lose";
const std::string kStreakKey = PhotonParams::BattlePath + "continuewin";

using screen_layout::SetShown;
using screen_layout::SetText;

void LoadPicture(const engine::Ref<ui::Image>& image, const std::string& path) {
  if (image) PelbinExtensions::SetTextureAsync(image, path, nullptr);
}

void PlayEffect(const std::string& name) {
  if (auto sound = SoundManager::Instance()) sound->PlaySe(name);
}

}  // namespace

// Meant for one call per match: each pass through ResultView judges the scores and saves the
// record again.
void BattleResultControl::Init() {
  SetShown(_resultButton, false);
  SetShown(_answerButton, false);
  EndCheck();
}

void BattleResultControl::EndCheck() {
  // Each view gets a last update before ResultView reads its counts.
  for (auto& view : PhotonService::PlayerList)
    if (view) view->ManualUpdate();
  ResultView();
}

void BattleResultControl::ResultView() {
  shown_ = true;
  // From here on a pause or a lost link is no surrender.
  if (auto driver = PhotonScene::main) driver->IsGameEnd = true;
  if (_anim) _anim->SetBool("IsPlay", true);
  if (auto header = PlayerCore::Instance()) header->SwitchHeader(false);
  SetShown(_resultButton, false);
  SetShown(_answerButton, false);

  auto manager = BattleManager::main;
  int mine = 0;
  int theirs = 0;
  int questions = PhotonParams::QuestionCount;
  size_t row = 0;
  for (auto& view : PhotonService::PlayerList) {
    if (!view) continue;
    const bool local = view->IsLocalPlayer();
    const int points = view->CorrectAnsweredCount();
    (local ? mine : theirs) = points;
    // The total shown is never below QuestionCount but rises with the answers given: if 5 are set
    // and a player has answered 7, that player's row reads 7.
    questions = std::max(questions, view->AnsweredCount());
    // Views beyond the two rows still count towards the scores above but get no texts or picture.
    if (row >= _pNames.size()) continue;
    SetText(_pNames[row], view->Name());
    SetText(_pScores[row], "正解数:" + std::to_string(points) + "/" + std::to_string(questions));
    if (manager) LoadPicture(_pImages[row], local ? manager->MyImagePath() : manager->EnemyImagePath());
    ++row;
  }

  if (manager && manager->IsEnemySurrender()) {
    // -1 is below any count of right answers, so the comparison further down gives a win whatever
    // the views held. Both rows are rewritten from the manager, with the local player first, so
    // they are complete even when a view has left the list.
    theirs = -1;
    mine = PhotonParams::QuestionCount;
    SetText(_pNames[0], manager->MyName());
    SetText(_pScores[0], "途中退出により勝利");
    LoadPicture(_pImages[0], manager->MyImagePath());
    SetText(_pNames[1], manager->EnemyName());
    SetText(_pScores[1], "途中退出により敗北");
    LoadPicture(_pImages[1], manager->EnemyImagePath());
  }

  // A draw touches neither the counts nor the streak. From a streak of 3, a win saves 4, a loss
  // saves 0 and a draw keeps 3.
  const int streak = platform::save::LoadInt(kStreakKey, 0);
  if (mine > theirs) {
    SetText(_judge, "勝利");
    platform::save::SaveInt(kWinKey, platform::save::LoadInt(kWinKey, 0) + 1);
    platform::save::SaveInt(kStreakKey, streak + 1);
    PlayEffect("examtrue");
  } else if (mine < theirs) {
    SetText(_judge, "敗北");
    platform::save::SaveInt(kLoseKey, platform::save::LoadInt(kLoseKey, 0) + 1);
    platform::save::SaveInt(kStreakKey, 0);
    PlayEffect("examfail");
  } else {
    SetText(_judge, "引き分け");
  }

  // Read back after the saves above, so the record shown includes this match.
  SetText(_myscore, std::to_string(platform::save::LoadInt(kWinKey, 0)) + "勝" +
                        std::to_string(platform::save::LoadInt(kLoseKey, 0)) + "敗");
  const int saved = platform::save::LoadInt(kStreakKey, 0);
  // A single win is not shown as a streak; the line stays empty until the count reaches 2.
  SetText(_mycontinuescore, saved >= 2 ? std::to_string(saved) + "連勝中!" : "");

  const auto self = engine::RefTo(this);
  // The delayed call holds a reference instead of a bare `this` and does nothing when the
  // component is gone by then.
  Invoke("EndGame", 1.0, [self] {
    if (self) self->EndGame();
  });
}

void BattleResultControl::EndGame() {
  if (ended_) return;
  ended_ = true;
  // When EndGame runs ahead of the delay, the scheduled call is no longer wanted.
  CancelInvoke("EndGame");
  PhotonService::Instance().ClearMatchActions();
  // As DisconnectIfNeeded, without waiting for the end.
  if (PhotonService::Client().IsConnected()) PhotonService::RequestDisconnect();
  PhotonService::PlayerList.clear();
  // The driver clears the local player when there is one; otherwise the properties are removed
  // directly on the client, so they do not stay behind in either case.
  if (auto driver = PhotonScene::main)
    driver->ClearLocalPlayer();
  else
    PhotonService::Client().RemoveLocalPlayerProperties();
}

void BattleResultControl::ReloadScene() { SVC::Scene()->LoadScene(Scenes::Battle); }

// Needs the popup's template to be registered, which BuildResultView does when it makes this view.
void BattleResultControl::OpenRanking() {
  PelbinExtensions::Open<PopupBattleRanking>(Popups::PopupBattleRanking,
                                             [](engine::Ref<PopupBattleRanking> popup) { popup->Init(); });
}

// A view that never showed its result leaves the connection alone.
void BattleResultControl::OnDestroy() {
  // Leaving the scene before the delayed end ran still ends the match's connection.
  if (shown_) EndGame();
}
