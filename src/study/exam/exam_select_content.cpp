/*
 * Holds the state of one exam list button and passes its press on to the confirm popup. A locked
 * button is not interactable and shows its lock mark instead.
 */
#include "study/exam/exam_select_content.h"

#include "study/exam/exam_entry.h"

void ExamSelectContent::InitSet(const std::string& _title, int _examNumber, int _number, bool _b) {
  if (_titleText) _titleText->text = _title;
  title = _title;
  number = _number;
  examNumber = _examNumber;
  UpdateUnlock(_b);
}

void ExamSelectContent::UpdateUnlock(bool _b) {
  if (_selectButton) _selectButton->interactable = _b;
  if (_unlockObj) _unlockObj->SetActive(!_b);
}

void ExamSelectContent::ChangeQuestion() {
  // The text on screen takes precedence over the stored title.
  exam_entry::OpenComfirm(number, (_titleText ? _titleText->text : title) + "への挑戦");
}
