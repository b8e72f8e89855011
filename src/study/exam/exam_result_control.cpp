/*
 * Turns the run held by the live ExamManager into the result screen. Init tallies the stored
 * answers, writes the table and score, then hands over to ShowPass or ShowFailure, which set the
 * verdict, buttons, sound and picture. A pass can also raise the player's saved progress and open
 * the rank popup, while a failure can open a retry popup. Both helpers use the manager without a
 * null check and rely on Init having returned early when there is none. Logging, analytics and the
 * manager's save come after the outcome is shown.
 */
#include "study/exam/exam_result_control.h"

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "core/entities/player_data_entity.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "core/services/scenes.h"
#include "core/text/int_text.h"
#include "frame/layout/palette.h"
#include "frame/layout/view_helpers.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/sound/sound_manager.h"
#include "platform/analytics/analytics.h"
#include "player/header/popup_rank.h"
#include "player/player_core.h"
#include "player/player_record.h"
#include "study/exam/exam_manager.h"
#include "study/exam/exam_rules.h"
#include "study/exam/popup_exam_retry.h"

namespace {

using screen_layout::SetShown;
using screen_layout::SetText;
using texts::Int;

void PlayEffect(const std::string& name) {
  if (auto sound = SoundManager::Instance()) sound->PlaySe(name);
}

// Shows a picture and line of one outcome and hides the other outcome's.
void ShowOutcome(const engine::Ref<RandomImageAndText>& shown, const engine::Ref<RandomImageAndText>& hidden) {
  // The other outcome is hidden even when there is nothing to show in its place, so the picture of
  // an earlier run does not stay on screen.
  if (hidden) SetShown(hidden->Owner(), false);
  if (!shown) return;
  SetShown(shown->Owner(), true);
  shown->RandomChoice();
}

// The practice question after the last one played; 0 when the master data has none.
int NextPracticeQuestion() {
  const auto& played = SVC::PlayerData()->UnlockItemList;
  // The list's last entry decides, not its highest id, so the list order matters. With 12 as the
  // last id the candidate is 13, accepted if the master list has at least 13 rows; an empty list
  // starts at 1.
  const int id = played.empty() ? 1 : played.back().Id + 1;
  const auto master = SVC::MasterData()->MasterData;
  const bool known = master && id >= 1 && id <= static_cast<int>(master->QuestionList.size());
  return known ? id : 0;
}

}  // namespace

void ExamResultControl::Init() {
  auto manager = ExamManager::main;
  if (!manager) return;
  player_record::SwitchHeader(true);
  SetShown(_resultButton, true);
  SetShown(_answerButton, false);

  SetText(_resultTitle, Int(manager->SetExamNumber) + "級");
  std::string questions;
  std::string marks;
  std::string times;
  int right = 0;
  for (size_t k = 0; k < manager->_quisList.size(); ++k) {
    // A missing mark counts as wrong, so a question without a recorded answer still gets its row
    // but adds nothing to the score.
    const bool correct = k < manager->_quizIsCorrect.size() && manager->_quizIsCorrect[k];
    questions += manager->_quisList[k].Question + "\n";
    marks += correct ? "○\n" : "×\n";
    if (k < manager->_quizTimes.size()) times += ExamManager::getTimeString(manager->_quizTimes[k]) + "\n";
    if (correct) ++right;
  }
  SetText(_resultQuesText, questions);
  SetText(_resultCorrectText, marks);
  SetText(_resultTimer, times);
  SetText(_resultText, Int(right * exam_rules::kPointsPerAnswer) + "点");

  // Four right answers give 80点 and still fail. Because the count is compared with five, a run
  // with fewer questions cannot pass.
  const bool passed = right == exam_rules::kQuestionsPerExam;
  if (passed)
    ShowPass();
  else
    ShowFailure();

  // A pass under a 15 second limit is logged and counted as "15Passed", so results are grouped by
  // limit and outcome.
  const std::string key = exam_rules::SecondsText(manager->ExamLimitTime) + (passed ? "Passed" : "Failed");
  base::log::Info(key);
  platform::analytics::Send("Exam", {{key, 1}});
  manager->PlaySave();
}

void ExamResultControl::ShowPass() {
  auto manager = ExamManager::main;
  if (_judgeText) {
    _judgeText->text = "合格";
    _judgeText->color = palette::kPass;
  }
  SetText(_commentText, "おめでとう");
  SetShown(_onemoreButton, false);
  SetShown(_nextExercises, true);
  PlayEffect("examtrue");
  BindNextExercises();

  const int next = exam_rules::IndexOfGrade(manager->SetExamNumber);
  base::log::Info("NextRank" + Int(next));
  auto& record = player_record::Record();
  // Grade 91 has index 10, so Exp rises from 9 to 10. Passing an exam at or below the current Exp
  // again changes nothing and skips both the save and the rank popup, which otherwise opens at
  // grades 100, 90, 80 and so on.
  if (record.Exp < next) {
    record.Exp = next;
    player_record::SaveAndReflash();
    if (manager->SetExamNumber % 10 == 0)
      PelbinExtensions::Open<PopupRank>(Popups::PopupRank, [](engine::Ref<PopupRank> popup) { popup->Init(nullptr); });
  }
  ShowOutcome(_trueRandomImage, _falseRandomImage);
}

void ExamResultControl::ShowFailure() {
  auto manager = ExamManager::main;
  if (_judgeText) {
    _judgeText->text = "不合格";
    _judgeText->color = palette::kFail;
  }
  SetText(_commentText, "まだまだね");
  SetShown(_onemoreButton, true);
  SetShown(_nextExercises, false);
  PlayEffect("examfail");
  ShowOutcome(_falseRandomImage, _trueRandomImage);

  manager->ExamBoost = false;
  const bool boost = manager->ExamBoost;
  const auto& record = player_record::Record();
  // A player with a life gets the offers that need one. Without a life, a remaining video view
  // opens the life template instead; with neither, no popup opens.
  if (record.Stamina >= 1)
    PelbinExtensions::Open<PopupExamRetry>(Popups::PopupExamRetry,
                                           [boost](engine::Ref<PopupExamRetry> popup) { popup->Init(boost); });
  else if (record.DiaryAdCount >= 1)
    PelbinExtensions::Open<PopupExamRetry>(Popups::PopupExamRetryLife,
                                           [](engine::Ref<PopupExamRetry> popup) { popup->Init(false); });
}

void ExamResultControl::BindNextExercises() {
  if (!_nextExercisesBtn) return;
  // Each pass binds the button again, so the old listener goes first; otherwise one press would
  // load the scene several times.
  _nextExercisesBtn->onClick.RemoveAllListeners();
  _nextExercisesBtn->onClick.AddListener([] {
    const int id = NextPracticeQuestion();
    if (id == 0) base::log::Warning("次の演習問題がありません");
    // Without a next question the jump target is left as it is, and the exercises scene still
    // opens.
    if (auto header = PlayerCore::Instance(); header && id != 0) header->ExerQuickJump = id;
    SVC::Scene()->LoadScene(Scenes::Exercises);
  });
}
