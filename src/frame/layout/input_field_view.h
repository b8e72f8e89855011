#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

// Shows an input field's text (one "●" per character when masked), or its placeholder in grey
// while it is empty, with a bar at the end while it has the focus.
class InputFieldView : public engine::Component {
 public:
  engine::Ref<ui::InputField> field;
  engine::Ref<ui::Text> label;
  std::string placeholder;
  ui::Color textColor;
  ui::Color placeholderColor;
  bool masked = false;

 protected:
  void Update() override;
};
