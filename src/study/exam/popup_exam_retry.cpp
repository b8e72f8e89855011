#include "study/exam/popup_exam_retry.h"

#include "core/entities/player_data_entity.h"
#include "platform/log/log.h"
#include "study/exam/exam_manager.h"
#include "study/exam/exam_player.h"

namespace {

bool HasLife() {
  if (exam_player::Record().Stamina >= 1) return true;
  platform::log::Warning("ライフが足りないため再挑戦できません");
  return false;
}

bool HasViewLeft() {
  if (exam_player::Record().DiaryAdCount >= 1) return true;
  platform::log::Warning("本日の動画視聴回数が残っていません");
  return false;
}

void Retry() {
  if (ExamManager::main) ExamManager::main->RetryExam();
}

}  // namespace

void PopupExamRetry::Init(bool isBoost) {
  if (_timeboost) _timeboost->interactable = !isBoost;
}

void PopupExamRetry::Close(engine::Ref<PopupExamRetry> popup) {
  if (popup) popup->BeginClose();
}

void PopupExamRetry::LifeRetry() {
  if (!HasViewLeft()) return;
  auto self = engine::RefTo(this);
  exam_player::ShowVideo("RetryExamChallenge", [self] {
    if (!HasViewLeft()) return;
    auto& record = exam_player::Record();
    record.Stamina += 1;
    record.DiaryAdCount -= 1;
    exam_player::SaveAndReflash();
    Retry();
    Close(self);
  });
}

void PopupExamRetry::TimeBoost() {
  if (!HasLife()) return;
  auto self = engine::RefTo(this);
  exam_player::ShowVideo("ShowExamRetry_TimeBoost", [self] {
    if (ExamManager::main) ExamManager::main->ExamBoost = true;
    Retry();
    Close(self);
  });
}

void PopupExamRetry::GetCheatPaper() {
  if (!HasLife()) return;
  auto self = engine::RefTo(this);
  exam_player::ShowVideo("ShowExamRetry_Paper", [self] {
    exam_player::Record().Coin += 1;
    exam_player::SaveAndReflash();
    Retry();
    Close(self);
  });
}
