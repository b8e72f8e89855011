/*
 * Runs the retry offers of a failed exam. Each offer first checks its condition, then plays a
 * video, and in the callback applies the present, restarts the exam and closes the popup, in that
 * order. The callbacks hold a reference that Close tests, so a popup that has gone does not stop
 * the retry.
 */
#include "study/exam/popup_exam_retry.h"

#include "base/log/log.h"
#include "core/entities/player_data_entity.h"
#include "player/player_record.h"
#include "study/exam/exam_manager.h"

namespace {

bool HasLife() {
  if (player_record::Record().Stamina >= 1) return true;
  base::log::Warning("ライフが足りないため再挑戦できません");
  return false;
}

bool HasViewLeft() {
  if (player_record::Record().DiaryAdCount >= 1) return true;
  base::log::Warning("本日の動画視聴回数が残っていません");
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
  player_record::ShowVideo("RetryExamChallenge", [self] {
    // Checked a second time because the count may have changed while the video played; it must not
    // drop below zero.
    if (!HasViewLeft()) return;
    auto& record = player_record::Record();
    record.Stamina += 1;
    record.DiaryAdCount -= 1;
    player_record::SaveAndReflash();
    Retry();
    Close(self);
  });
}

void PopupExamRetry::TimeBoost() {
  if (!HasLife()) return;
  auto self = engine::RefTo(this);
  player_record::ShowVideo("ShowExamRetry_TimeBoost", [self] {
    // Set before the retry so that the flag is already there when the new run starts.
    if (ExamManager::main) ExamManager::main->ExamBoost = true;
    Retry();
    Close(self);
  });
}

void PopupExamRetry::GetCheatPaper() {
  if (!HasLife()) return;
  auto self = engine::RefTo(this);
  player_record::ShowVideo("ShowExamRetry_Paper", [self] {
    player_record::Record().Coin += 1;
    player_record::SaveAndReflash();
    Retry();
    Close(self);
  });
}
