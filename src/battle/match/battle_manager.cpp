#include "battle/match/battle_manager.h"

#include <algorithm>
#include <cmath>

#include "battle_net/bot_choice.h"
#include "battle_net/photon_scene.h"
#include "battle_net/photon_service.h"
#include "battle_net/player_photon_view.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_static.h"
#include "frame/sound/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/global_reset.h"
#include "platform/engine/random.h"
#include "platform/log/log.h"
#include "platform/save/save_file.h"
#include "platform/text/number_text.h"
#include "platform/ui/rect_transform.h"

namespace {

std::string Int(long long value) { return platform::text::FormatInt(value); }

void PlaySe(const std::string& name) {
  if (auto sound = SoundManager::Instance()) sound->PlaySe(name);
}

bool MatchPlaying() { return PhotonScene::main && PhotonScene::main->IsGame; }

}  // namespace

// Creation

void BattleManager::Awake() {
  BaseSceneController::Awake();
  main = engine::RefTo(this);
}

void BattleManager::Start() {
  MyName.clear();
  MyImagePath.clear();
  EnemyName.clear();
  EnemyImagePath.clear();
  IsImageInit = false;
  IsEnemySurrender = false;
  GetRandomBot();
  OpenTutorialOnce();
}

void BattleManager::OnDestroy() {
  if (main.Get() == this) main = {};
}

void BattleManager::GetRandomBot() {
  const auto record = SVC::PlayerData()->Main;
  const int wanted = std::min(101 - (record ? record->Exp : 0), 100);
  const auto master = SVC::MasterData()->MasterData;
  // A grade without bots meets the nearest grade's.
  const auto candidates = master ? NearestRankBots(master->BotList, wanted) : std::vector<BotEntity>{};
  const bool ofTheGrade = !candidates.empty() && candidates.front().Rank == wanted;
  platform::log::Info("Botlist:" + Int(ofTheGrade ? static_cast<long long>(candidates.size()) : 0));
  hasTargetBot_ = !candidates.empty();
  if (hasTargetBot_)
    _targetBot = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void BattleManager::OpenTutorialOnce() {
  if (platform::save::KeyExists("BattleTutorial")) return;
  PelbinExtensions::Open<PopupTutorialBattle>(Popups::PopupTutorialBattle, [](engine::Ref<PopupTutorialBattle>) {
    platform::save::SaveBool("BattleTutorial", true);
  });
}

// The score board

void BattleManager::ShowScores() {
  int own = 0;
  int opponent = 0;
  for (auto& view : PhotonService::PlayerList) {
    if (!view) continue;
    const int points = view->CorrectAnsweredCount();
    const bool local = view->IsLocalPlayer();
    auto& name = local ? _pName : _eName;
    auto& score = local ? _pScore : _eScore;
    auto& markers = local ? _pScoreObj : _eScoreObj;
    if (name) name->text = local ? MyName : EnemyName;
    if (score) score->text = Int(points) + "P";
    for (int i = 0; i < points && static_cast<size_t>(i) < markers.size(); ++i)
      if (markers[static_cast<size_t>(i)]) markers[static_cast<size_t>(i)]->SetActive(true);
    (local ? own : opponent) = points;
  }
  MyPoint = own;
  EnemyPoint = opponent;
}

// The question clock

void BattleManager::Update() { ExamStopwatch(); }

void BattleManager::ExamStopwatch() {
  if (!MatchPlaying() || !IsTimer || IsTimerEnd) return;
  const double dt = engine::Time::DeltaTime();
  _examTimer += dt;
  _examAnimTimer += dt;
  if (_examTimerText) _examTimerText->text = Int(std::lround(ExamLimitTime - _examTimer));
  if (_TimerImage) _TimerImage->fillAmount = static_cast<float>(1 - _examTimer / ExamLimitTime);
  if (_examAnimTimer >= 1) {
    StopCoroutine(pulse_);
    pulse_ = StartCoroutine(TextAnimation());
    _examAnimTimer = 0;
  }
  if (_examTimer >= ExamLimitTime) {
    IsTimerEnd = true;
    if (_examTimerText) _examTimerText->text = "0";
    if (_TimerImage) _TimerImage->fillAmount = 0;
    TimeUp();
    PlaySe("quesfail");
  }
}

void BattleManager::TimeUp() {
  if (!IsWaitTime) IsTimer = false;
  platform::log::Info("時間ぎれ");
  if (PhotonScene::main) PhotonScene::main->UpdateQuestion();
}

engine::Routine BattleManager::TextAnimation() {
  if (!_examTimerText) co_return;
  const auto rect = ui::RectOf(_examTimerText->Owner());
  const ui::Vec2 from = rect->localScale;
  const auto glide = [&rect](ui::Vec2 a, ui::Vec2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    rect->localScale = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  for (float elapsed = 0; elapsed < 0.25f && rect; elapsed += static_cast<float>(engine::Time::DeltaTime())) {
    glide(from, {2, 2}, elapsed / 0.25f);
    co_await engine::NextFrame();
  }
  for (float elapsed = 0; elapsed < 0.25f && rect; elapsed += static_cast<float>(engine::Time::DeltaTime())) {
    glide({2, 2}, {1, 1}, elapsed / 0.25f);
    co_await engine::NextFrame();
  }
  if (rect) rect->localScale = {1, 1};
}

// What the match driver uses

void BattleManager::SetAnswerType(const std::vector<int>& _list) { battleAnswerTypelist = _list; }

void BattleManager::SetAnswerObj(bool _b, const std::string& _message) {
  if (_b && _IsAnswerText) _IsAnswerText->text = _message.empty() ? "他のプレイヤーが解答中です..." : _message;
  if (IsAnswerObj) IsAnswerObj->SetActive(_b);
}

void BattleManager::SetTimerActive(bool _b) {
  if (!IsWaitTime) IsTimer = _b;
}

void BattleManager::PowerEndCoroutine() {
  if (NextQuizCoroutine != 0) StopCoroutine(NextQuizCoroutine);
  NextQuizCoroutine = 0;
}

// Scene buttons

void BattleManager::Add(int _i) {
  if (switchobject) switchobject->Add(_i);
}

void BattleManager::Next() {
  if (switchobject) switchobject->Next();
}

void BattleManager::Prev() {
  if (switchobject) switchobject->Prev();
}

namespace {
const engine::GlobalReset kReset{engine::ResetPhase::State, [] { BattleManager::main = {}; }};
}  // namespace
