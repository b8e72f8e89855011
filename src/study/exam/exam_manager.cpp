/*
 * Runs an exam from the first question to the result. SetQuestionNumber empties the run lists,
 * draws the questions in random order and shows the first; Update then drives the stopwatch. An
 * answer or a time-out is first entered in _quizIsCorrect and then NextQuestion stores the time
 * and moves on, so the length of that list tells when the run is over. The views change through
 * switchobject, whose actions fill the question view or the result.
 */
#include "study/exam/exam_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "base/text/number_text.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "core/text/int_text.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/sound/sound_manager.h"
#include "platform/analytics/analytics.h"
#include "player/player_record.h"
#include "study/exam/exam_answer_control.h"
#include "study/exam/exam_question_image_control.h"
#include "study/exam/exam_result_control.h"
#include "study/exam/exam_rules.h"
#include "study/exam/exam_select_control.h"

namespace {

using texts::Int;

void PlayMusic(const std::string& name) {
  if (auto sound = SoundManager::Instance()) sound->PlayBgm(name);
}

}  // namespace

void ExamManager::Awake() {
  BaseSceneController::Awake();
  main = engine::RefTo(this);
  _TimerAnim = GetComponent<anim::Animator>();
}

void ExamManager::OnLoadData() {
  if (selectC) selectC->CreateQuestion(exam_rules::ExamCount());
}

void ExamManager::Update() { ExamStopwatch(); }

// The index is checked before anything is cleared, so a bad one leaves the current run as it was.
void ExamManager::SetQuestionNumber(int _i) {
  if (!exam_rules::IsExam(_i)) {
    base::log::Error("存在しない試験です: " + Int(_i));
    return;
  }
  _quizIsCorrect.clear();
  _quisList.clear();
  _quizNumbers.clear();
  _quizTimes.clear();
  TimerReset();

  const int count = exam_rules::kQuestionsPerExam;
  ChallengeNumber = _i;
  base::log::Info("challenge:" + Int(_i));
  base::log::Info("min" + Int(count * _i - 4) + "max" + Int(count * _i + 1));
  // ExamBoost is read at this point, so it has to be set before the run starts; changing it alone
  // later does not move the limit.
  ExamLimitTime = exam_rules::TimeLimit(_i, ExamBoost);

  std::vector<int> ids;
  // Ids run in blocks of five counted from 1: exam 3 covers 3 * 5 - 4 = 11 to 15.
  for (int id = count * _i - (count - 1); id <= count * _i; ++id) ids.push_back(id);
  const auto& exams = SVC::MasterData()->MasterData->ExamList;
  while (!ids.empty()) {
    // Draws without putting back: the picked id leaves the pool, so no question comes twice.
    // _quizNumbers and _quisList grow together and share their indexes.
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())));
    const int id = ids[pick];
    base::log::Info(Int(id));
    _quizNumbers.push_back(id);
    _quisList.push_back(PelbinExtensions::GetData(exams, id));
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(pick));
  }

  _quizPick = 0;
  IsTimer = true;
  if (_examTimerObj) _examTimerObj->SetActive(true);
  NextQuiz(0);

  const std::string key = exam_rules::SecondsText(ExamLimitTime) + "Challenge";
  base::log::Info(key);
  platform::analytics::Send("Exam", {{key, 1}});
}

void ExamManager::NextQuiz(int _quiz) {
  if (_quiz < 0 || static_cast<size_t>(_quiz) >= _quisList.size()) {
    base::log::Warning("問題がありません: " + Int(_quiz));
    return;
  }
  _question = _quisList[static_cast<size_t>(_quiz)];
  if (!switchobject) return;
  auto self = engine::RefTo(this);
  // Cleared for each question, as the two actions below are added again every time and would
  // otherwise pile up.
  switchobject->ClearSwitchAction();
  switchobject->AddSwitchAction(kQuestionView, [self] {
    if (self) self->ShowQuestion();
  });
  // Clearing IsTimer halts ExamStopwatch and makes AcceptsAnswer refuse, which closes the run.
  switchobject->AddSwitchAction(kResultView, [self] {
    if (!self) return;
    if (self->resultC) self->resultC->Init();
    self->IsTimer = false;
  });
  switchobject->Switch(kQuestionView);
}

void ExamManager::ShowQuestion() {
  if (questionImageC)
    questionImageC->Init(_question.ImagePath, _question.Question_Trans, _question.Question_Eng, _question.SoundPath,
                         _quizPick);
  if (answerC)
    answerC->Init("3択問題\n（　　　）に入る英訳を選べ", _question.Question_Eng, _question.ExamAnswer1,
                  _question.ExamAnswer2, _question.ExamAnswer3, _question.ExamTrueAnswer,
                  _question.Question + " は " + _question.ExamTrueAnswer + "よ!");
}

bool ExamManager::AcceptsAnswer() const {
  return IsTimer && _quizIsCorrect.size() < static_cast<size_t>(exam_rules::kQuestionsPerExam);
}

// The caller must have pushed the outcome to _quizIsCorrect already. With four entries this goes
// on to the fifth question; with five it shows the result.
void ExamManager::NextQuestion() {
  // Taken before TimerReset sets the stopwatch back to zero.
  _quizTimes.push_back(static_cast<float>(_examTimer));
  TimerReset();
  if (_quizIsCorrect.size() >= static_cast<size_t>(exam_rules::kQuestionsPerExam)) {
    if (switchobject) switchobject->Switch(kResultView);
    return;
  }
  _quizPick += 1;
  NextQuiz(_quizPick);
}

void ExamManager::ExamStopwatch() {
  if (!IsTimer) return;
  _examTimer += engine::Time::DeltaTime();
  const double remaining = ExamLimitTime - _examTimer;
  // Only the display stops at zero; the warnings get the true remainder, which can be slightly
  // negative in the last frame.
  if (_examTimerText) _examTimerText->text = getTimeString(static_cast<float>(std::max(0.0, remaining)));
  CheckTimeCountFlag(remaining);
  if (_examTimer >= ExamLimitTime) {
    TimeUp();
    if (auto sound = SoundManager::Instance()) sound->PlaySe("quesfail");
  }
}

// TimeCountEffectFlag goes 0, 1, 2 within a question, so a warning fires once though this runs
// every frame. With a limit of 20 the first comes just after 10 seconds and the second just after
// 14.8. If one long frame passes both marks, both fire in that frame, in order.
void ExamManager::CheckTimeCountFlag(double _time) {
  if (_TimerAnim) _TimerAnim->SetFloat("timer", static_cast<float>(_time));
  if (_time < kFirstWarning && TimeCountEffectFlag == 0) {
    TimeCountEffectFlag = 1;
    PlayMusic("exam_timer");
    if (_TimerAnim) _TimerAnim->SetTrigger("IsPlay");
  }
  if (_time < kSecondWarning && TimeCountEffectFlag == 1) {
    TimeCountEffectFlag = 2;
    PlayMusic("exam_timerhigh");
    if (_TimerAnim) _TimerAnim->SetTrigger("IsPlay");
  }
}

void ExamManager::TimeUp() {
  if (!AcceptsAnswer()) return;
  _quizIsCorrect.push_back(false);
  NextQuestion();
}

// Stops the warning music along with the clock, and rearms both warnings for the next question.
void ExamManager::TimerReset() {
  _examTimer = 0;
  if (auto sound = SoundManager::Instance()) sound->StopBgm();
  TimeCountEffectFlag = 0;
}

void ExamManager::RetryExam() {
  auto& record = player_record::Record();
  // Tests the exam as well as the life, so that SetQuestionNumber cannot turn the run down after
  // the life is spent. SetExamNumber stays as it is, since the grade does not change.
  if (record.Stamina < 1 || !exam_rules::IsExam(ChallengeNumber)) {
    base::log::Warning("再挑戦できません: ライフ不足か試験がありません");
    return;
  }
  record.Stamina -= 1;
  player_record::SaveAndReflash();
  SetQuestionNumber(ChallengeNumber);
}

void ExamManager::PlaySave() {
  const int id = _question.Id;
  if (id <= 0) return;
  auto data = SVC::PlayerData();
  // An id that is already listed ends the call, so playing the same question again neither adds a
  // duplicate nor saves.
  for (const auto& item : data->UnlockItemList)
    if (item.Id == id) return;
  base::log::Info("進行状況のセーブを行います");
  data->UnlockItemList.emplace_back(id);
  base::log::Info("解放数:" + Int(static_cast<long long>(data->UnlockItemList.size())));
  StartCoroutine(data->SavePlayerDataAsync([] { base::log::Info("進行状況のセーブが完了しました"); }));
}

// 9.876 gives "09.87" and 65.5 gives "05.50", as whole minutes are dropped. The upper bound of one
// million keeps time * 100 within an int, and NaN is turned to 0 before the clamp, which would let
// it through.
std::string ExamManager::getTimeString(float time) {
  // Kept within what an int holds; a stopwatch never shows a negative time.
  time = std::clamp(std::isnan(time) ? 0.0f : time, 0.0f, 1.0e6f);
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d", static_cast<int>(time) % 60, static_cast<int>(time * 100) % 100);
  return text;
}

void ExamManager::Next() {
  if (switchobject) switchobject->Next();
}

void ExamManager::Prev() {
  if (switchobject) switchobject->Prev();
}

void ExamManager::Add(int _i) {
  if (switchobject) switchobject->Add(_i);
}

namespace {
// main is static and outlives the scene, so the global reset has to empty it.
const base::GlobalReset kReset{base::ResetPhase::State, [] { ExamManager::main = {}; }};
}  // namespace
