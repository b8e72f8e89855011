/*
 * Runs the lobby side of a battle: shows the saved record, takes the price of a match, waits for
 * an opponent and presents both players. StartMatching picks a popup by what the player can pay
 * with, and the popup's callbacks lead through SpendLifeAndMatch or SpendVideoAndMatch to
 * Matching, which hides the lobby and starts WatchMatching. MatchingEffect is started from outside
 * this class and sets begun_, which tells WatchMatching that the price is final. gate_ lets one
 * start run at a time, and paid_ remembers what to give back. Callbacks that may outlive the menu
 * hold a Ref and test it first.
 */
#include "battle/lobby/battle_menu.h"

#include <vector>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "battle/lobby/popup_battle_challenge.h"
#include "battle/match/battle_manager.h"
#include "battle/ranking/popup_battle_ranking.h"
#include "battle_net/photon_params.h"
#include "battle_net/photon_scene.h"
#include "battle_net/photon_service.h"
#include "battle_net/player_photon_view.h"
#include "core/entities/player_data_entity.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "core/services/scenes.h"
#include "engine/engine.h"
#include "frame/layout/view_helpers.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_message.h"
#include "frame/popup/popup_static.h"
#include "frame/sound/sound_manager.h"
#include "platform/save/save_file.h"
#include "player/ad_core.h"
#include "player/header/rank_tables.h"
#include "player/player_core.h"

namespace {

const base::GlobalReset kReset{base::ResetPhase::State, [] { BattleMenu::main = {}; }};

// Needs Main to be set. The reference is to the live record, so a change made through it has to be
// followed by SaveRecord to be stored.
PlayerDataEntity& Record() { return *SVC::PlayerData()->Main; }

void SaveRecord() {
  SVC::PlayerData()->SavePlayerData();
  if (auto header = PlayerCore::Instance()) header->ReflashHeader();
}

void SwitchHeader(bool shown) {
  if (auto header = PlayerCore::Instance()) header->SwitchHeader(shown);
}

using screen_layout::SetShown;
using screen_layout::SetText;

// Below `least` the result is empty, which blanks the text: with a least of 2, a streak of 1 gives
// "" and a streak of 2 gives "2連勝中".
std::string StreakLine(int streak, int least) {
  return streak >= least ? std::to_string(streak) + "連勝中" : std::string();
}

// The grade line of the presentation: grades from 100 on read "100級".
std::string GradeLine(int grade) { return (grade < 100 ? std::to_string(grade) : std::string("100")) + "級"; }

// Both callbacks may be empty, as on the timeout notice. The open callback takes copies, so it
// does not depend on the caller's arguments still being alive.
void OpenMessage(const std::string& message, std::function<void()> onOk, std::function<void()> onHide) {
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [message, onOk, onHide](engine::Ref<PopupMessage> popup) {
    popup->Init(message, onOk);
    popup->OnHide = onHide;
  });
}

}  // namespace

void BattleMenu::Awake() { main = engine::RefTo(this); }

void BattleMenu::Start() {
  ViewScore();
  if (_menuimage) _menuimage->RandomChoice();
}

void BattleMenu::OnDestroy() {
  // Clears `main` only when it is this menu, so a newer menu that has already registered itself in
  // Awake keeps its place.
  if (main.Get() == this) main = {};
}

void BattleMenu::ViewScore() {
  const int win = platform::save::LoadInt(PhotonParams::BattlePath + "win", 0);
  const int lose = platform::save::LoadInt(PhotonParams::BattlePath + "lose", 0);
  const int streak = platform::save::LoadInt(PhotonParams::BattlePath + "continuewin", 0);
  const auto& record = Record();
  const int grade = GradeOf(record.Exp);
  SetText(_scoreText, "戦績:" + std::to_string(win) + "勝" + std::to_string(lose) + "敗");
  SetText(_playerName, record.UserName);
  // Before the first exam there is no grade to show, as in the header.
  const std::string gradeText = GradeText(record.Exp);
  SetText(_playerRank, gradeText.empty() ? std::string() : "検定ランク" + gradeText + "級");
  SetText(_continueWinText, StreakLine(streak, 2));
  base::log::Info("戦績を更新");
  PelbinExtensions::SetTextureAsync(_myIcon, ReflashRankImagePath(grade), nullptr);
}

// Only works out and logs the address; loading the texture is left to the callers.
std::string BattleMenu::ReflashRankImagePath(int _targetrank) {
  std::string path = RankImageAddress(_targetrank);
  base::log::Info(path);
  return path;
}

// The gate

void BattleMenu::StartMatching() {
  // A second tap, or a tap behind an open gate, starts nothing more.
  if (gate_ != Gate::Idle) return;
  // Set before the popup is asked for, so a second tap is refused even while the popup is not on
  // screen yet.
  gate_ = Gate::Asking;
  const auto& record = Record();
  // A life is used first. With none left, a DiaryAdCount of 1 or more offers a video and 0 leads
  // to the shop: Stamina 0 with DiaryAdCount 2 asks for the video.
  if (record.Stamina >= 1)
    AskLife();
  else if (record.DiaryAdCount < 1)
    AskShop();
  else
    AskVideo();
}

void BattleMenu::AskLife() {
  const auto self = engine::RefTo(this);
  PelbinExtensions::Open<PopupBattleChallenge>(Popups::PopupBattleComfirm,
                                               [self](engine::Ref<PopupBattleChallenge> popup) {
                                                 popup->OnHide = [self] {
                                                   // Only Asking is undone. If a start has already
                                                   // moved the gate to Due or Matching, a late hide
                                                   // must not open it again.
                                                   if (self && self->gate_ == Gate::Asking) self->gate_ = Gate::Idle;
                                                 };
                                                 // SpendLifeAndMatch goes on only with the gate Idle,
                                                 // so OnHide has to have run before this action does.
                                                 popup->Init([self] {
                                                   if (self) self->SpendLifeAndMatch();
                                                 });
                                               });
}

// OK leaves for the shop scene and spends nothing here; hiding the popup frees the gate for
// another tap.
void BattleMenu::AskShop() {
  const auto self = engine::RefTo(this);
  OpenMessage(
      "ライフが足りません\nライフを購入しますか？", [] { SVC::Scene()->LoadScene(Scenes::Shop); },
      [self] {
        if (self && self->gate_ == Gate::Asking) self->gate_ = Gate::Idle;
      });
}

void BattleMenu::AskVideo() {
  const auto self = engine::RefTo(this);
  OpenMessage(
      "ライフが足りません\nCMを視聴して\n対戦に挑戦しますか?",
      [self] {
        auto ads = AdCore::Instance();
        if (!ads) {
          // Nothing has been charged at this point, and the gate is freed by the popup's OnHide,
          // so the player can simply try again.
          base::log::Warning("広告がないため動画を再生できません: BattleChallenge");
          return;
        }
        ads->ShowVideo("BattleChallenge", [self] {
          if (self) self->SpendVideoAndMatch();
        });
      },
      // The video may be closed without a reward, so the gate opens again; a reward that
      // comes after another start spends nothing.
      [self] {
        if (self && self->gate_ == Gate::Asking) self->gate_ = Gate::Idle;
      });
}

void BattleMenu::SpendLifeAndMatch() {
  auto& record = Record();
  // Stamina is tested again because the record may have changed while the popup was open; this
  // keeps it from going below 0.
  if (gate_ != Gate::Idle || record.Stamina < 1) return;
  record.Stamina -= 1;
  SaveRecord();
  // Noted before Matching starts the watcher, which gives back by this value: Stamina 1 becomes 0
  // here and 1 again if no opponent is found.
  paid_ = Paid::Life;
  Matching();
}

void BattleMenu::SpendVideoAndMatch() {
  auto& record = Record();
  if (gate_ != Gate::Idle) {
    base::log::Info("対戦はすでに始まっています");
    return;
  }
  // Charged in the video's callback and not when the popup is confirmed, so asking for a video
  // costs nothing by itself.
  record.DiaryAdCount -= 1;
  SaveRecord();
  paid_ = Paid::Video;
  // Due keeps the gate shut for the second until Matching runs; a tap in that second starts
  // nothing.
  gate_ = Gate::Due;
  const auto self = engine::RefTo(this);
  Invoke("Matching", 1, [self] {
    if (self) self->Matching();
  });
}

// Matching

void BattleMenu::Matching() {
  // Idle and Due both pass. A second run would store the matching text as the lobby's text and
  // start a second watcher.
  if (gate_ == Gate::Matching) return;
  gate_ = Gate::Matching;
  SwitchHeader(false);
  if (_matchingBtn) SetShown(_matchingBtn->Owner(), false);
  SetShown(_playerScoreObj, false);
  SetShown(_selectFlame, false);
  SetShown(_rankingBtn, false);
  SetShown(_discriptionBtn, false);
  SetShown(_waitingText, true);
  if (_menuText) {
    // Kept so that ShowLobby can put the lobby's own text back after a timeout.
    lobbyMenuText_ = _menuText->text;
    _menuText->text = "マッチング中";
  }
  if (_matchingBtn) _matchingBtn->interactable = false;
  if (auto driver = PhotonScene::main) driver->GameStart();
  StartCoroutine(WatchMatching());
}

// Looks at the match once a frame until it has begun, the driver has left or the time limit is
// reached. Each of these ends settles paid_ exactly once.
engine::Routine BattleMenu::WatchMatching() {
  const double start = engine::Time::Now();
  while (true) {
    // Tested before HasLeft, so once the match has begun the price stays spent, even if the driver
    // has left in the same frame.
    if (begun_) {
      paid_ = Paid::Nothing;
      co_return;
    }
    const auto driver = PhotonScene::main;
    if (driver && driver->HasLeft()) {
      // The driver's own notice takes the player home. A surrender is a match lost; every
      // other way out of a match that never began gives the life back.
      if (driver->Surrendered())
        paid_ = Paid::Nothing;
      else
        GiveBack();
      co_return;
    }
    // The limit counts only outside play: at 31 s a match in play goes on being watched, while one
    // still waiting is given up.
    const bool inPlay = driver && driver->IsGame;
    if (!inPlay && engine::Time::Now() - start >= kMatchingTimeoutSeconds) break;
    co_await engine::NextFrame();
  }
  base::log::Warning("マッチングがタイムアウトしました");
  if (auto driver = PhotonScene::main) driver->CancelMatching();
  // Read before GiveBack, which resets paid_; afterwards the message could no longer tell that a
  // life was returned.
  const bool lifeBack = paid_ == Paid::Life;
  GiveBack();
  ShowLobby();
  OpenMessage(lifeBack ? "対戦相手が見つかりませんでした\nライフをお返しします"
                       : "対戦相手が見つかりませんでした\nもう一度お試しください",
              nullptr, nullptr);
}

// Only a life is returned; a video's count stays spent. Resetting paid_ makes a second call add
// nothing.
void BattleMenu::GiveBack() {
  if (paid_ == Paid::Life) {
    Record().Stamina += 1;
    SaveRecord();
  }
  paid_ = Paid::Nothing;
}

// Reverses what Matching hid and changed, and needs the text that Matching saved. Setting the gate
// to Idle is what allows the next start.
void BattleMenu::ShowLobby() {
  SwitchHeader(true);
  if (_matchingBtn) {
    SetShown(_matchingBtn->Owner(), true);
    _matchingBtn->interactable = true;
  }
  SetShown(_playerScoreObj, true);
  SetShown(_selectFlame, true);
  SetShown(_rankingBtn, true);
  SetShown(_discriptionBtn, true);
  SetShown(_waitingText, false);
  SetText(_menuText, lobbyMenuText_);
  gate_ = Gate::Idle;
}

// The presentation

engine::Routine BattleMenu::MatchingEffect() {
  SetShown(_waitingText, false);
  SetShown(waitObj, false);
  SetShown(_matchingObj, true);
  if (auto sound = SoundManager::Instance()) sound->PlaySe("battlematch");

  // A copy of the list, so players who join or leave do not disturb the two loops below.
  const std::vector<engine::Ref<PlayerPhotonView>> views = PhotonService::PlayerList;
  base::log::Info("マッチしたプレイヤー数:" + std::to_string(views.size()));
  for (const auto& view : views)
    if (view) view->ManualUpdate();
  auto manager = BattleManager::main;
  for (const auto& view : views) {
    if (!view) continue;
    const int grade = view->UserRank();
    const std::string gradeLine = GradeLine(grade);
    const std::string streakLine = StreakLine(view->ContinueWinCount(), 2);
    const std::string picture = ReflashRankImagePath(grade);
    if (view->IsLocalPlayer()) {
      SetText(_myName, Record().UserName);
      SetText(_matchPlayerRank, gradeLine);
      SetText(_mycontinues, streakLine);
      // The manager gets the name as the text shows it, or the record's name when there is no
      // text.
      if (manager) manager->SetMyPlayer(_myName ? _myName->text : Record().UserName, picture);
      PelbinExtensions::SetTextureAsync(_matchMyIcon, picture, nullptr);
    } else {
      SetText(_enemyName, view->Name());
      SetText(_matchEnemyRank, gradeLine);
      SetText(_enemycontinues, streakLine);
      if (manager) manager->SetEnemyPlayer(_enemyName ? _enemyName->text : view->Name(), picture);
      PelbinExtensions::SetTextureAsync(_matchEnemyIcon, picture, nullptr);
    }
  }

  co_await engine::Seconds(5);
  // Looked up again because the driver may have gone or left during the 5 s wait.
  auto driver = PhotonScene::main;
  if (!driver || driver->HasLeft()) co_return;
  driver->SetGame();
  auto questions = driver->GetQuestions();
  // A bad question set has ended the match with a notice.
  if (questions.empty() || driver->HasLeft()) co_return;
  manager = BattleManager::main;
  if (manager) manager->SetQuestionNumber(questions);
  // Set only after the questions are handed over. From here WatchMatching stops and nothing is
  // given back.
  begun_ = true;
  if (_sobject) _sobject->SelectPowerHide(0);

  co_await engine::Seconds(3);
  // Three more seconds have passed, so the driver is looked up and tested once more before play
  // starts.
  driver = PhotonScene::main;
  if (driver && !driver->HasLeft()) driver->StartGame();
}

// Popups

void BattleMenu::OpenDiscription() {
  PelbinExtensions::Open<PopupTutorialBattle>(Popups::PopupTutorialBattle, nullptr);
}

void BattleMenu::OpenRanking() { PelbinExtensions::Open<PopupBattleRanking>(Popups::PopupBattleRanking, nullptr); }
