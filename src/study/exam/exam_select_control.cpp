/*
 * Builds the exam list, works out where the player should continue, and follows up a jump
 * requested from elsewhere. Start and CreateQuestion can come in either order: each sets its flag,
 * and the second one triggers the jump check, so the popup does not open before the list exists.
 */
#include "study/exam/exam_select_control.h"

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "core/entities/player_data_entity.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "core/text/int_text.h"
#include "engine/ui/rect_transform.h"
#include "player/player_core.h"
#include "player/player_record.h"
#include "study/exam/exam_entry.h"
#include "study/exam/exam_rules.h"
#include "study/exam/exam_select_content.h"

namespace {
using texts::Int;
}  // namespace

void ExamSelectControl::Start() {
  started_ = true;
  if (built_) QuickJumpCheck();
}

void ExamSelectControl::CreateQuestion(int _num) {
  // SetContinue adds a listener, so a rebuild without this would leave the old target on the
  // button as well.
  if (_recommendBtn) _recommendBtn->onClick.RemoveAllListeners();
  for (const auto& content : SelectObjects)
    if (content) engine::Destroy(content->Owner());
  SelectObjects.clear();

  bool locked = false;
  for (int j = 0; j < _num; ++j) {
    const int index = j + 1;
    const int grade = exam_rules::GradeOf(index);
    // Exam 3 opens once question 15 is in the played list; questions 11 to 14 are not checked.
    const bool open = IsTargetQuestion(exam_rules::kQuestionsPerExam * index);
    base::log::Info("Exp:" + Int(player_record::Record().Exp));
    if (!open && !locked) {
      locked = true;
      // j is also the index of the exam before the locked one: if exam 4 is the first locked, j is
      // 3 and exam 3 is offered. If exam 1 is locked, it is offered itself.
      SetContinue(j > 1 ? j : 1);
    }
    if (!_createNodeObj) continue;
    auto content = _createNodeObj(_createParent, j);
    if (!content) continue;
    ui::RectOf(content->Owner())->localScale = {1, 1};
    content->InitSet("試験 " + Int(grade) + "級", grade, index, open);
    SelectObjects.push_back(content);
  }
  if (!locked && _recommendText) _recommendText->text = "現在準備中!\n更新を待ってね!";

  built_ = true;
  if (started_) QuickJumpCheck();
}

void ExamSelectControl::SetContinue(int examIndex) {
  _recommendLevel = examIndex - 1;
  if (_recommendText) _recommendText->text = "続きから\n試験" + Int(exam_rules::GradeOf(examIndex)) + "級";
  if (_recommendBtn) _recommendBtn->onClick.AddListener([examIndex] { exam_entry::OpenComfirm(examIndex); });
}

bool ExamSelectControl::IsTargetQuestion(int _target) const {
  for (const auto& item : SVC::PlayerData()->UnlockItemList) {
    base::log::Info(Int(item.Id));
    if (item.Id == _target) return true;
  }
  return false;
}

void ExamSelectControl::QuickJumpCheck() {
  auto header = PlayerCore::Instance();
  if (!header) return;
  const int index = header->ExamChallengeLevel;
  // Cleared before the popup opens, so the request is used once and a later rebuild does not
  // repeat it.
  header->ExamChallengeLevel = 0;
  if (index != 0) exam_entry::OpenComfirm(index);
}
