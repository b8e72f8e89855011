/*
 * Decides how a run of an exam is paid for and starts it. A known exam index opens the confirm
 * popup, whose OK calls StartExam. That spends a life if there is one, else asks to watch a video
 * while DiaryAdCount is above zero, else leads to the shop scene. Both paid paths test CanBegin
 * before they charge anything and end in Begin, which hands over to ExamManager::main.
 */
#include "study/exam/exam_entry.h"

#include <functional>

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "core/entities/player_data_entity.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "core/services/scenes.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_message.h"
#include "player/player_record.h"
#include "study/exam/exam_manager.h"
#include "study/exam/exam_rules.h"
#include "study/exam/popup_exam_comfirm.h"

namespace exam_entry {
namespace {

void OpenMessage(const std::string& message, std::function<void()> onOk) {
  PelbinExtensions::Open<PopupMessage>(
      Popups::PopupMessage, [message, onOk](engine::Ref<PopupMessage> popup) { popup->Init(message, onOk); });
}

// Whether a run of exam `examIndex` can start now: the exam scene is live and holds that exam.
bool CanBegin(int examIndex) {
  // The index is tested here as well as in OpenComfirm, because StartExam can be called without
  // the popup and Begin uses ExamManager::main with no null test.
  if (ExamManager::main && exam_rules::IsExam(examIndex)) return true;
  base::log::Warning("試験を開始できません: " + base::text::FormatInt(examIndex));
  return false;
}

void Begin(int examIndex) {
  ExamManager::main->SetQuestionNumber(examIndex);
  ExamManager::main->SetExamNumber = exam_rules::GradeOf(examIndex);
}

// The present of the video: the run starts without a life, for one of today's views.
void StartByVideo(int examIndex) {
  auto& record = player_record::Record();
  // Counted again although StartExam has looked already: this runs as the video's reward, some
  // time after that test.
  if (record.DiaryAdCount <= 0) {
    base::log::Warning("本日の動画視聴回数が残っていません");
    return;
  }
  // Stands before the count goes down, so a start that is refused costs no view.
  if (!CanBegin(examIndex)) return;
  Begin(examIndex);
  record.DiaryAdCount -= 1;
  player_record::SaveAndReflash();
}

std::string Heading(int examIndex) {
  return "試験 " + base::text::FormatInt(exam_rules::GradeOf(examIndex)) + "級への挑戦";
}

}  // namespace

void OpenComfirm(int examIndex) { OpenComfirm(examIndex, Heading(examIndex)); }

void OpenComfirm(int examIndex, const std::string& heading) {
  if (!exam_rules::IsExam(examIndex)) {
    base::log::Warning("存在しない試験です: " + base::text::FormatInt(examIndex));
    return;
  }
  PelbinExtensions::Open<PopupExamComfirm>(
      Popups::PopupExamComfirm, [examIndex, heading](engine::Ref<PopupExamComfirm> popup) {
        // Index and heading are captured by value, so the OK callback does not depend on this
        // call's arguments still existing.
        popup->Init(exam_rules::GradeOf(examIndex), heading, [examIndex] { StartExam(examIndex); });
      });
}

void StartExam(int examIndex) {
  auto& record = player_record::Record();
  if (record.Stamina >= 1) {
    // Returns before the life is taken; with a life in hand a refused start does not fall through
    // to the video or shop offers.
    if (!CanBegin(examIndex)) return;
    record.Stamina -= 1;
    SVC::PlayerData()->SavePlayerData();
    Begin(examIndex);
    return;
  }
  if (record.DiaryAdCount > 0) {
    OpenMessage("ライフが足りません\nCMを視聴して\n試験に挑戦しますか?",
                [examIndex] { player_record::ShowVideo("ExamChallenge", [examIndex] { StartByVideo(examIndex); }); });
    return;
  }
  OpenMessage("ライフが足りません\nライフを購入しますか？", [] { SVC::Scene()->LoadScene(Scenes::Shop); });
}

}  // namespace exam_entry
