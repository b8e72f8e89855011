/*
 * Puts the texts into the dialog and hooks the action to OK; the two-button form ends in the
 * one-button form.
 */
#include "frame/popup/popup_message.h"

void PopupMessage::Init(const std::string& _message, std::function<void()> _action) {
  if (_action && _btnOk) _btnOk->onClick.AddListener(std::move(_action));
  if (_text) _text->text = _message;
}

void PopupMessage::Init(const std::string& _message, const std::string& _btnYes, const std::string& _btnNo,
                        std::function<void()> _action) {
  // The one-button form never touches this object, so it stays as the template left it.
  if (_secondButton) _secondButton->SetActive(true);
  if (_btnText1) _btnText1->text = _btnYes;
  if (_btnText2) _btnText2->text = _btnNo;
  Init(_message, std::move(_action));
}
