#pragma once

#include <string>
#include <vector>

#include "battle/answer/answer_input.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

class BattleSelectQuestion;

// The answer overlay of a battle question: three choices, letter keys for typing, or the
// word-ordering board; the answer countdown, the verdict with its one-second effect, and the
// cheat paper.
class BattleAnswerControl : public engine::Component, public ui::IKeyHandler {
 public:
  static constexpr float kChoiceSeconds = 5;
  static constexpr float kTypingSeconds = 7;
  static constexpr float kOrderingSeconds = 15;

  static inline engine::Ref<BattleAnswerControl> main;

  engine::Ref<ui::Text> _quesText, _quesText2;
  engine::Ref<ui::Text> _ansText1, _ansText2, _ansText3;
  engine::Ref<ui::Text> _cheatText;
  engine::Ref<ui::Text> _manualText;
  std::vector<std::string> answers;
  std::string trueAnswer;
  AnswerInput _questionType = AnswerInput::Choice;
  engine::Ref<ui::Button> _cheatButton;
  engine::Ref<anim::Animator> _cheatAnim;  // bool "IsOpen"
  engine::Ref<engine::GameObject> _answerObj, _manualanswerObj, _blockObj;
  std::vector<engine::Ref<ui::Text>> _manualBtnText;
  std::vector<engine::Ref<ui::Button>> _manualBtn;
  int _targetwards = 0;
  engine::Ref<ui::Button> _answerBtn;  // the buzz button
  engine::Ref<ui::Text> _timerText;
  engine::Ref<ui::Image> _fillImage;
  double ansTimer = 0;  // summed exactly frame by frame
  std::vector<std::string> pickwardsList;
  std::vector<std::string> _blockWardsList;
  engine::Ref<BattleSelectQuestion> _battlesSelectQuestion;

  void Init(const std::string& _ques, const std::string& _ques2, const std::string& _ans1, const std::string& _ans2,
            const std::string& _ans3, const std::string& _true, const std::string& _cheat,
            AnswerInput _questionTypeNum);
  // Pauses the question clock and restarts the answer countdown.
  void TimerPlay();
  void AnswerButton(int _i);
  void CheckWard();
  void ResetWard();
  void InitBlockText();
  void BlockTrue(bool _isAnswer);
  void OpenCheat();
  // The other participant's claim of the answer right won: the overlay closes without an
  // outcome, and this player may buzz again.
  void ClaimLost();
  // A typed letter taps the letter key showing it, in either case; other keys do nothing.
  void OnKey(const std::string& character) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Deals the key labels: the next letter on one random key, distinct lowercase letters on the rest.
  void UpdateManualPick();
  std::string RandomGetWard();
  float Limit() const;
  void StopCountdown();
  engine::Routine Countdown();
  // The verdict of this buzz: its sound and the one-second effect, then Conclude.
  void Judge(bool right);
  // Releases the answer right, hides the overlay and reports the outcome, unless the question
  // closed while this answer ran.
  void Conclude(bool right);
  bool QuestionStillOpen() const;
  void PressKey(size_t key);

  engine::RoutineId countdown_ = 0;
  bool answering_ = false;  // from the buzz until its verdict
  int buzzedQuestion_ = 0;  // the question number at the buzz
  std::vector<std::string> answerLetters_;
  std::vector<std::string> typed_;
};
