/*
 * Prepares the confirm popup and handles the two ways to get a time boost. A finished video and a
 * paid cheat paper both end in GrantBoost, which sets the flag on the live ExamManager and then
 * refreshes the popup. As the flag lives on the manager, it outlasts this popup.
 */
#include "study/exam/popup_exam_comfirm.h"

#include "core/entities/player_data_entity.h"
#include "player/player_record.h"
#include "study/exam/exam_manager.h"
#include "study/exam/exam_rules.h"

namespace {
bool BoostObtained() { return ExamManager::main && ExamManager::main->ExamBoost; }
}  // namespace

void PopupExamComfirm::Init(int _examlevel, const std::string& _message, std::function<void()> _action) {
  if (_action && _btnOk) _btnOk->onClick.AddListener(std::move(_action));
  // The caller passes a grade, while the time limits go by index: grade 91 becomes index 10, with
  // 15 seconds per question.
  examIndex_ = exam_rules::IndexOfGrade(_examlevel);
  if (_viewmessage) _viewmessage->text = exam_rules::RulesLine(examIndex_, BoostObtained());
  if (_text) _text->text = _message;

  auto self = engine::RefTo(this);
  if (_adboostBtn)
    _adboostBtn->onClick.AddListener(
        [self] { player_record::ShowVideo("ExamTimeBoost", [self] { GrantBoost(self); }); });
  if (_cheetBoostBtn) {
    _cheetBoostBtn->interactable = player_record::Record().Coin > 0;
    _cheetBoostBtn->onClick.AddListener([self] {
      if (self) self->PayPaperForBoost();
    });
  }
  // A boost obtained earlier in this visit still holds: it is shown and not sold again.
  if (BoostObtained()) ShowBoosted();
}

void PopupExamComfirm::PayPaperForBoost() {
  auto& record = player_record::Record();
  // Checked again at the press, as the button state was set when the popup opened; this keeps the
  // count from going below zero.
  if (record.Coin <= 0) return;
  record.Coin -= 1;
  player_record::SaveAndReflash();
  GrantBoost(engine::RefTo(this));
}

void PopupExamComfirm::GrantBoost(engine::Ref<PopupExamComfirm> popup) {
  if (ExamManager::main) ExamManager::main->ExamBoost = true;
  if (popup) popup->ShowBoosted();
}

void PopupExamComfirm::ShowBoosted() {
  if (TimeBoostBtn) TimeBoostBtn->SetActive(false);
  if (TimeBoostObj) TimeBoostObj->SetActive(true);
  if (_boostOpenBtn) _boostOpenBtn->interactable = false;
  // The switch is a toggle, so it is called just when the menu is open; otherwise it would open
  // it.
  if (isTimeBoostObj) SwitchTimeBoostObj();
  if (_viewmessage) _viewmessage->text = exam_rules::RulesLine(examIndex_, BoostObtained());
}

void PopupExamComfirm::SwitchTimeBoostObj() {
  isTimeBoostObj = !isTimeBoostObj;
  if (TimeBoostMenuObj) TimeBoostMenuObj->SetActive(isTimeBoostObj);
}
