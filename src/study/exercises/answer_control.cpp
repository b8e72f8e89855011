/*
 * Shows a practice question with its three choices and judges the first valid press. Init resets
 * the clock and the answered flag, so it has to run for each question before AnswerButton can
 * accept a press.
 */
#include "study/exercises/answer_control.h"

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "engine/engine.h"
#include "player/player_core.h"
#include "study/exercises/exercises_manager.h"

void AnswerControl::Init(const std::string& _ques, const std::string& _trans, const std::string& _ans1,
                         const std::string& _ans2, const std::string& _ans3, const std::string& _true) {
  answers.clear();
  if (_quesText) _quesText->text = _ques;
  if (_transText) _transText->text = PlayerCore::ShikenJapaneseStringConversion(_trans, 1);
  if (_ansText1) _ansText1->text = _ans1;
  if (_ansText2) _ansText2->text = _ans2;
  if (_ansText3) _ansText3->text = _ans3;
  answers = {_ans1, _ans2, _ans3};
  trueAnswer = _true;
  shownAt_ = engine::Time::UnscaledNow();
  answerSeconds_ = 0;
  answered_ = false;
}

void AnswerControl::AnswerButton(int _i) {
  if (answered_) return;
  if (_i < 0 || static_cast<size_t>(_i) >= answers.size()) {
    base::log::Warning("選択肢がありません: " + base::text::FormatInt(_i));
    return;
  }
  auto manager = ExercisesManager::main;
  if (!manager) return;
  // Set after the checks above, so a bad number or an absent manager does not use up the answer.
  answered_ = true;
  answerSeconds_ = engine::Time::UnscaledNow() - shownAt_;
  // The texts are compared, not the positions, so the correct answer must match a choice exactly.
  // Verdict and time are stored before the result view opens.
  manager->IsCorrect = trueAnswer == answers[static_cast<size_t>(_i)];
  manager->Next(ExercisesManager::kResultView);
}
