/*
 * Runs the match scene: picks the bot, keeps names and points, drives the question clock and shows
 * when another player is answering. Awake adds listeners for the connection's events and OnDestroy
 * removes them; in between, the events set flags or call methods here, and Update advances the
 * clock. The clock runs only while the match is in play, isTimer_ is set and isTimerEnd_ is not.
 * During isWaitTime_ requests to start or stop it are ignored. When the time is up, PhotonScene is
 * told to update the question.
 */
#include "battle/match/battle_manager.h"

#include <algorithm>
#include <cmath>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "base/text/number_text.h"
#include "battle/answer/battle_answer_control.h"
#include "battle/lobby/battle_menu.h"
#include "battle_net/bot_choice.h"
#include "battle_net/photon_scene.h"
#include "battle_net/photon_service.h"
#include "battle_net/player_photon_view.h"
#include "core/entities/grades.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "core/text/int_text.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ui/rect_transform.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_static.h"
#include "frame/sound/play_se.h"
#include "frame/sound/sound_manager.h"
#include "platform/save/save_file.h"

namespace {

using sound::PlaySe;
using texts::Int;

bool MatchPlaying() { return PhotonScene::main && PhotonScene::main->IsGame; }

// Adds `action` on the connection's `chain` for as long as `self` lives; gives what removes it.
template <class... Args, class F>
std::function<void()> Listen(Delegate<Args...> PhotonConnector::*chain, const engine::Ref<BattleManager>& self,
                             F action) {
  // The connection can outlive this scene's manager, so the listener holds a Ref and tests it
  // before every call.
  const auto token = (PhotonService::Instance().*chain).Add([self, action](Args... args) {
    if (self) action(*self, args...);
  });
  // Captures the chain and the token but not the manager, so it still works while the manager is
  // being destroyed.
  return [chain, token] { (PhotonService::Instance().*chain).Remove(token); };
}

}  // namespace

// Creation

void BattleManager::Awake() {
  BaseSceneController::Awake();
  main = engine::RefTo(this);
  ListenToMatch();
}

void BattleManager::Start() {
  myName_.clear();
  myImagePath_.clear();
  enemyName_.clear();
  enemyImagePath_.clear();
  isImageInit_ = false;
  isEnemySurrender_ = false;
  GetRandomBot();
  OpenTutorialOnce();
}

void BattleManager::OnDestroy() {
  StopListening();
  if (main.Get() == this) main = {};
}

void BattleManager::ListenToMatch() {
  using C = PhotonConnector;
  const auto self = engine::RefTo(this);
  // Each entry is the function that removes one listener; StopListening needs them all, so a new
  // listener belongs in this list.
  stopListening_ = {
      Listen(&C::OnPlayBeganCB, self,
             [](BattleManager&) {
               if (auto menu = BattleMenu::main) menu->StartCoroutine(menu->MatchingEffect());
             }),
      Listen(&C::OnQuestionKindsCB, self,
             [](BattleManager& m, const std::vector<QuestionKind>& kinds) { m.battleAnswerTypelist_ = kinds; }),
      Listen(&C::OnAnswerRightChangedCB, self,
             [](BattleManager& m, AnswerHolder holder, bool inPlay) { m.OnAnswerRightChanged(holder, inPlay); }),
      Listen(&C::OnClaimLostCB, self,
             [](BattleManager& m) {
               if (m.views_.answerC) m.views_.answerC->ClaimLost();
             }),
      Listen(&C::OnAiClaimCB, self, [](BattleManager& m) { m.isBotBlockTime_ = true; }),
      Listen(&C::OnAnsweredRightCB, self, [](BattleManager& m) { m.isNextQuestion_ = true; }),
      Listen(&C::OnQuestionNumberRoseCB, self,
             [](BattleManager& m, int) {
               // The flag halts ExamStopwatch even in wait time, when the SetTimerActive call
               // below changes nothing.
               m.isTimerEnd_ = true;
               m.SetTimerActive(false);
             }),
      Listen(&C::OnOpponentSurrenderedCB, self,
             [](BattleManager& m) {
               m.isEnemySurrender_ = true;
               // Stops a next-question coroutine that is still waiting, so it does not go on after
               // the surrender.
               m.PowerEndCoroutine();
               m.SetTimerActive(false);
             }),
      Listen(&C::OnQuestionClosedCB, self, [](BattleManager& m) { m.NextQuestion(); }),
  };
}

// Emptying the list makes a second call do nothing.
void BattleManager::StopListening() {
  for (const auto& stop : stopListening_) stop();
  stopListening_.clear();
}

void BattleManager::GetRandomBot() {
  const auto record = SVC::PlayerData()->Main;
  // A missing record counts as 0 experience, and a grade above kFirst looks for the bots of
  // kFirst.
  const int wanted = std::min(grades::OfExp(record ? record->Exp : 0), grades::kFirst);
  const auto master = SVC::MasterData()->MasterData;
  // A grade without bots meets the nearest grade's.
  const auto candidates = master ? NearestRankBots(master->BotList, wanted) : std::vector<BotEntity>{};
  // Affects the log only: it shows 0 when the candidates come from another grade, though one of
  // them is still drawn.
  const bool ofTheGrade = !candidates.empty() && candidates.front().Rank == wanted;
  base::log::Info("Botlist:" + Int(ofTheGrade ? static_cast<long long>(candidates.size()) : 0));
  hasTargetBot_ = !candidates.empty();
  // With no candidates the draw is skipped, since there would be no element to index.
  if (hasTargetBot_)
    targetBot_ = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void BattleManager::OpenTutorialOnce() {
  if (platform::save::KeyExists("BattleTutorial")) return;
  // The key is saved from the open callback, so if the popup does not open, the tutorial is
  // offered again at the next start.
  PelbinExtensions::Open<PopupTutorialBattle>(Popups::PopupTutorialBattle, [](engine::Ref<PopupTutorialBattle>) {
    platform::save::SaveBool("BattleTutorial", true);
  });
}

// The score board

void BattleManager::ShowScores() {
  // A side without a view in the list ends up with 0 points.
  int own = 0;
  int opponent = 0;
  for (auto& view : PhotonService::PlayerList) {
    if (!view) continue;
    const int points = view->CorrectAnsweredCount();
    const bool local = view->IsLocalPlayer();
    auto& name = local ? views_._pName : views_._eName;
    auto& score = local ? views_._pScore : views_._eScore;
    auto& markers = local ? views_._pScoreObj : views_._eScoreObj;
    if (name) name->text = local ? myName_ : enemyName_;
    if (score) score->text = Int(points) + "P";
    // Three points light markers 0 to 2. Points beyond the last marker show only in the number,
    // and a lit marker is not switched off here.
    for (int i = 0; i < points && static_cast<size_t>(i) < markers.size(); ++i)
      if (markers[static_cast<size_t>(i)]) markers[static_cast<size_t>(i)]->SetActive(true);
    (local ? own : opponent) = points;
  }
  myPoint_ = own;
  enemyPoint_ = opponent;
}

// The question clock

void BattleManager::Update() { ExamStopwatch(); }

void BattleManager::ExamStopwatch() {
  // isTimerEnd_ also keeps the end of time from being handled again on the following frames.
  if (!MatchPlaying() || !isTimer_ || isTimerEnd_) return;
  const double dt = engine::Time::DeltaTime();
  examTimer_ += dt;
  examAnimTimer_ += dt;
  // Rounded to the nearest second: with a limit of 20, 0.4 s gone still shows 20 and 0.6 s gone
  // shows 19. The gauge is exact, so 5 s gone leaves it at 0.75.
  if (views_._examTimerText) views_._examTimerText->text = Int(std::lround(examLimitTime_ - examTimer_));
  if (views_._TimerImage) views_._TimerImage->fillAmount = static_cast<float>(1 - examTimer_ / examLimitTime_);
  // Starts one pulse about every second. An unfinished pulse is stopped first, so that two never
  // scale the text at once.
  if (examAnimTimer_ >= 1) {
    StopCoroutine(pulse_);
    pulse_ = StartCoroutine(TextAnimation());
    examAnimTimer_ = 0;
  }
  if (examTimer_ >= examLimitTime_) {
    isTimerEnd_ = true;
    // The last frame usually overshoots the limit, which would leave the gauge slightly below 0,
    // so both views are set to their end values.
    if (views_._examTimerText) views_._examTimerText->text = "0";
    if (views_._TimerImage) views_._TimerImage->fillAmount = 0;
    TimeUp();
    PlaySe("quesfail");
  }
}

void BattleManager::TimeUp() {
  // In wait time the flag is left alone, as in SetTimerActive.
  if (!isWaitTime_) isTimer_ = false;
  base::log::Info("時間ぎれ");
  if (PhotonScene::main) PhotonScene::main->UpdateQuestion();
}

engine::Routine BattleManager::TextAnimation() {
  if (!views_._examTimerText) co_return;
  const auto rect = ui::RectOf(views_._examTimerText->Owner());
  // Starts from the present scale, since a pulse that was stopped may have left the text partly
  // enlarged.
  const ui::Vec2 from = rect->localScale;
  const auto glide = [&rect](ui::Vec2 a, ui::Vec2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    rect->localScale = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  // `rect` is tested every frame because the text may be destroyed while the coroutine waits. From
  // scale 1, half the time (0.125 s) gives 1.5.
  for (float elapsed = 0; elapsed < 0.25f && rect; elapsed += static_cast<float>(engine::Time::DeltaTime())) {
    glide(from, {2, 2}, elapsed / 0.25f);
    co_await engine::NextFrame();
  }
  for (float elapsed = 0; elapsed < 0.25f && rect; elapsed += static_cast<float>(engine::Time::DeltaTime())) {
    glide({2, 2}, {1, 1}, elapsed / 0.25f);
    co_await engine::NextFrame();
  }
  // The loop ends before its last step reaches 1, so the scale is set exactly here.
  if (rect) rect->localScale = {1, 1};
}

// What the match driver tells

void BattleManager::OnAnswerRightChanged(AnswerHolder holder, bool inPlay) {
  // While another player holds the right, the banner is up and the clock stands still; in the
  // other cases the banner comes down.
  if (holder == AnswerHolder::Other) {
    SetAnswerObj(true, "");
    if (inPlay) SetTimerActive(false);
    return;
  }
  SetAnswerObj(false, "");
  if (inPlay) SetTimerActive(true);
  // Comes after the restart above, so the player's own claim leaves the clock stopped.
  if (holder == AnswerHolder::Me) SetTimerActive(false);
}

void BattleManager::SetAnswerObj(bool _b, const std::string& _message) {
  // The text changes only when the banner is being shown; an empty message stands for the default
  // line.
  if (_b && views_._IsAnswerText)
    views_._IsAnswerText->text = _message.empty() ? "他のプレイヤーが解答中です..." : _message;
  if (views_.IsAnswerObj) views_.IsAnswerObj->SetActive(_b);
}

void BattleManager::SetTimerActive(bool _b) {
  // Wait time locks the flag, so a request made then is dropped and not remembered.
  if (!isWaitTime_) isTimer_ = _b;
}

void BattleManager::PowerEndCoroutine() {
  // 0 means that no coroutine is waiting, so repeated calls are harmless.
  if (nextQuizCoroutine_ != 0) StopCoroutine(nextQuizCoroutine_);
  nextQuizCoroutine_ = 0;
}

QuestionGate BattleManager::Gate() const {
  // The time is a copy of this moment, so a reader that wants the running clock has to ask again.
  return {TargetBot(), isWaitTime_, isBotBlockTime_, isNextQuestion_, static_cast<float>(examTimer_)};
}

// Only stores the values; the name reaches the score board at the next ShowScores.
void BattleManager::SetMyPlayer(const std::string& name, const std::string& imagePath) {
  myName_ = name;
  myImagePath_ = imagePath;
}

void BattleManager::SetEnemyPlayer(const std::string& name, const std::string& imagePath) {
  enemyName_ = name;
  enemyImagePath_ = imagePath;
}

// Scene buttons

void BattleManager::Add(int _i) {
  if (views_.switchobject) views_.switchobject->Add(_i);
}

void BattleManager::Next() {
  if (views_.switchobject) views_.switchobject->Next();
}

void BattleManager::Prev() {
  if (views_.switchobject) views_.switchobject->Prev();
}

namespace {
// `main` is static and outlives a scene, so the State reset clears it as well as OnDestroy.
const base::GlobalReset kReset{base::ResetPhase::State, [] { BattleManager::main = {}; }};
}  // namespace
