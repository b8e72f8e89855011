/*
 * Writes the grade into the popup's title and adds the two actions to their buttons, skipping an
 * action or button that is missing.
 */
#include "study/exercises/popup_exam_challenge.h"

void PopupExamChallenge::Init(const std::string& _title, std::function<void()> _action,
                              std::function<void()> _cancelAction) {
  if (_ChallengeTitle) _ChallengeTitle->text = "試験" + _title + "級へ挑戦可能!";
  if (_action && _btnOk) _btnOk->onClick.AddListener(std::move(_action));
  if (_cancelAction && _btnClose) _btnClose->onClick.AddListener(std::move(_cancelAction));
}
