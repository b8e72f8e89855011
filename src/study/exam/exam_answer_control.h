#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

// The choices of a run's question and the cheat paper that shows its answer.
class ExamAnswerControl : public engine::Component {
 public:
  engine::Ref<ui::Text> _quesText;   // the instruction
  engine::Ref<ui::Text> _quesText2;  // the English sentence
  engine::Ref<ui::Text> _ansText1;
  engine::Ref<ui::Text> _ansText2;
  engine::Ref<ui::Text> _ansText3;
  engine::Ref<ui::Text> _cheatText;
  std::vector<std::string> answers;  // the choices in button order
  std::string trueAnswer;
  engine::Ref<ui::Button> _cheatButton;
  engine::Ref<anim::Animator> _cheatAnim;  // bool "IsOpen" shows the cheat text

  // The three choices in a fresh random order; the cheat paper is offered while papers remain.
  void Init(const std::string& _ques, const std::string& _ques2, const std::string& _ans1, const std::string& _ans2,
            const std::string& _ans3, const std::string& _true, const std::string& _cheat);
  // Choice `_i` (0, 1, 2) answers the question once it has been drawn, once per question;
  // ignored when no run takes an answer.
  void AnswerButton(int _i);
  // Spends one cheat paper to show the answer, once per question.
  void OpenCheat();

 private:
  // Lets the question set up by the last Init take its answer after the next drawing.
  void AnswerOnceDrawn();

  int question_ = 0;  // counts Init calls
  bool answerable_ = false;
};
