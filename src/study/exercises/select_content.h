#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

// One button of a practice list: its title, its lock mark and the number it opens.
class SelectContentBase : public engine::Component {
 public:
  engine::Ref<ui::Button> _selectButton;
  engine::Ref<engine::GameObject> _unlockObj;  // the lock mark
  engine::Ref<ui::Text> _titleText;
  std::string title;
  int number = 0;

  // Sets the title and number; the button works when `_b` (open) is true, else shows the lock.
  void InitSet(const std::string& _title, int _number, bool _b);
  // The same lock settings without touching the title.
  void UpdateUnlock(bool _b);
  // The button's click.
  virtual void ChangeQuestion() = 0;
};

// A level button; `number` is the level's grade.
class SelectClassContent : public SelectContentBase {
 public:
  // Opens the question list of this level.
  void ChangeQuestion() override;
};

// A question button; `number` is the question id.
class SelectContent : public SelectContentBase {
 public:
  // Opens this question.
  void ChangeQuestion() override;
};
