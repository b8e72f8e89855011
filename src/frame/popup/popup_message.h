#pragma once

#include <functional>
#include <string>

#include "engine/ui/graphic.h"
#include "frame/popup/popup_base.h"

// The message dialog of every notice and question.
class PopupMessage : public PopupBase {
 public:
  engine::Ref<ui::Text> _text;
  engine::Ref<ui::Text> _btnText1;
  engine::Ref<ui::Text> _btnText2;
  engine::Ref<engine::GameObject> _secondButton;

  // Shows `_message`; `_action`, when set, runs on OK after OnOk and OnHide.
  void Init(const std::string& _message, std::function<void()> _action);
  // The two-button form: shows the second button and labels both buttons.
  void Init(const std::string& _message, const std::string& _btnYes, const std::string& _btnNo,
            std::function<void()> _action);
};
