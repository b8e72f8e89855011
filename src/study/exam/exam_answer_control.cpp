/*
 * Sets up a question's shuffled choices, passes the player's pick to the exam manager as right or
 * wrong, and sells a look at the cheat text. Init closes answering until the question has been
 * drawn; a pick closes it again before the manager moves on.
 */
#include "study/exam/exam_answer_control.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/entities/player_data_entity.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "frame/layout/view_helpers.h"
#include "frame/sound/sound_manager.h"
#include "platform/analytics/analytics.h"
#include "player/player_record.h"
#include "study/exam/exam_manager.h"

namespace {
using screen_layout::SetText;
}  // namespace

void ExamAnswerControl::Init(const std::string& _ques, const std::string& _ques2, const std::string& _ans1,
                             const std::string& _ans2, const std::string& _ans3, const std::string& _true,
                             const std::string& _cheat) {
  answers.clear();
  if (_cheatButton) _cheatButton->interactable = player_record::Record().Coin > 0;

  // Buttons answer by index into this shuffled list, and the pick is judged by its text, so the
  // right answer's position need not be kept.
  answers = engine::Guid::ShuffleByNewGuids({_ans1, _ans2, _ans3});

  SetText(_quesText, _ques);
  SetText(_quesText2, _ques2);
  SetText(_ansText1, answers[0]);
  SetText(_ansText2, answers[1]);
  SetText(_ansText3, answers[2]);
  trueAnswer = _true;
  if (_cheatAnim) _cheatAnim->SetBool("IsOpen", false);
  SetText(_cheatText, _cheat);
  AnswerOnceDrawn();
}

void ExamAnswerControl::AnswerOnceDrawn() {
  answerable_ = false;
  // If Init runs twice before a drawing, the first callback holds 1 while question_ is 2 and does
  // nothing; only the second opens answering.
  const int question = ++question_;
  auto self = engine::RefTo(this);
  // Shared because the callback needs its own id, which AddSystem returns only after the callback
  // is made.
  auto id = std::make_shared<int>(0);
  *id = engine::Engine::AddSystem(engine::Phase::Drawing, [self, id, question] {
    engine::Engine::RemoveSystem(*id);
    if (self && self->question_ == question) self->answerable_ = true;
  });
}

void ExamAnswerControl::AnswerButton(int _i) {
  auto manager = ExamManager::main;
  if (!answerable_ || !manager || !manager->AcceptsAnswer() || _i < 0 || static_cast<size_t>(_i) >= answers.size())
    return;
  // Cleared before the manager moves on, so a second press cannot add another result for this
  // question.
  answerable_ = false;
  manager->_quizIsCorrect.push_back(trueAnswer == answers[static_cast<size_t>(_i)]);
  manager->NextQuestion();
}

void ExamAnswerControl::OpenCheat() {
  auto& record = player_record::Record();
  auto manager = ExamManager::main;
  if (record.Coin <= 0 || !manager || !manager->AcceptsAnswer()) return;
  if (_cheatButton && !_cheatButton->interactable) return;
  if (_cheatAnim) _cheatAnim->SetBool("IsOpen", true);
  if (auto sound = SoundManager::Instance()) sound->PlaySe("usecheat");
  // Stays disabled until the next Init, which is what stops a second paper being spent on this
  // question.
  if (_cheatButton) _cheatButton->interactable = false;
  record.Coin -= 1;
  player_record::SaveAndReflash();
  platform::analytics::Send("CheatPaper", {{"Consumption", 1}});
}
