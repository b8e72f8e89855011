#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// The three choices of a practice question. One answer counts per opened question; it also
// measures how long the player took, in real seconds from Init.
class AnswerControl : public engine::Component {
 public:
  engine::Ref<ui::Text> _quesText;
  engine::Ref<ui::Text> _transText;
  engine::Ref<ui::Text> _ansText1;
  engine::Ref<ui::Text> _ansText2;
  engine::Ref<ui::Text> _ansText3;
  std::vector<std::string> answers;  // the choices in button order
  std::string trueAnswer;

  void Init(const std::string& _ques, const std::string& _trans, const std::string& _ans1, const std::string& _ans2,
            const std::string& _ans3, const std::string& _true);
  // Choice button `_i` (0, 1, 2): judges it and shows the result. A second answer to the same
  // question, or a number without a choice, is ignored.
  void AnswerButton(int _i);
  // Real seconds from Init to the answer (0 before it).
  double AnswerSeconds() const { return answerSeconds_; }

 private:
  double shownAt_ = 0;
  double answerSeconds_ = 0;
  bool answered_ = false;
};
