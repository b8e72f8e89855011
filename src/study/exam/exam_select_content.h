#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

// One button of the exam list.
class ExamSelectContent : public engine::Component {
 public:
  engine::Ref<ui::Button> _selectButton;
  engine::Ref<engine::GameObject> _unlockObj;  // the lock mark
  engine::Ref<ui::Text> _titleText;
  std::string title;
  int number = 0;      // the exam index
  int examNumber = 0;  // the grade

  // Title, exam index and grade; `_b` opens the button, else the lock mark shows.
  void InitSet(const std::string& _title, int _examNumber, int _number, bool _b);
  void UpdateUnlock(bool _b);
  // The button's press: the confirm popup of this exam.
  void ChangeQuestion();
};
