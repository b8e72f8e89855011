/*
 * Fills list buttons and passes their clicks on: InitSet stores the number that ChangeQuestion
 * later hands to the ExercisesManager, as a grade for level buttons and as a question id for
 * question buttons.
 */
#include "study/exercises/select_content.h"

#include "study/exercises/exercises_manager.h"

void SelectContentBase::InitSet(const std::string& _title, int _number, bool _b) {
  if (_titleText) _titleText->text = _title;
  title = _title;
  number = _number;
  UpdateUnlock(_b);
}

void SelectContentBase::UpdateUnlock(bool _b) {
  if (_selectButton) _selectButton->interactable = _b;
  if (_unlockObj) _unlockObj->SetActive(!_b);
}

void SelectClassContent::ChangeQuestion() {
  if (auto manager = ExercisesManager::main) manager->ViewQuestion(number);
}

void SelectContent::ChangeQuestion() {
  if (auto manager = ExercisesManager::main) manager->SetQuestionNumber(number);
}
