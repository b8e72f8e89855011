/*
 * Decides what the home screen suggests next and answers its buttons. Start loads the master data,
 * and Check then compares the number of played questions with the passed exams to choose the exam
 * or the next exercise; past the last question, ViewExercises falls back to the preparation view.
 * For an all-unlock player Check also adds questions that are new in the master data. Views are
 * only switched on by Show, so a change of view must hide the earlier one itself.
 */
#include "home/home_manager.h"

#include <string>

#include "base/log/log.h"
#include "core/entities/grades.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "home/all_unlock.h"
#include "home/settings/popup_option.h"
#include "home/settings/popup_paper_change.h"
#include "player/player_core.h"

namespace {

constexpr const char* kTextureFolder = "Assets/AddressResorce/Texture/";

// Dereferences the master data without a check, so it may be called only after loading. Check runs
// from the load's callback, and DebugQuestionCheck tests for it first.
const std::vector<QuestionEntity>& Questions() { return SVC::MasterData()->MasterData->QuestionList; }

}  // namespace

void HomeManager::Start() {
  // The load may finish after the scene is gone, so the callback holds a reference and stops when
  // the manager no longer exists.
  auto self = engine::RefTo(this);
  SVC::MasterData()->LoadMasterDataAsyncIfNeeded([self] {
    HomeManager* home = self.Get();
    if (!home) return;
    if (home->_loadingObj) home->_loadingObj->SetActive(false);
    home->Check();
  });
}

void HomeManager::Check() {
  const auto playerData = SVC::PlayerData();
  const auto& record = *playerData->Main;
  const auto played = static_cast<long long>(playerData->UnlockItemList.size());
  // Each passed exam stands for five questions, and five more open the next one. With Exp 2 the
  // exam is suggested at exactly 15 played; at 14 or 16 it is the exercise. The wide type keeps a
  // large Exp from overflowing.
  if (static_cast<long long>(record.Exp) * 5 + 5 == played)
    ViewExam();
  else
    ViewExercises();

  // With 100 questions recorded and 105 in the master data, the list is refilled and Exp can rise
  // from 20 to 21. The header is refreshed because it shows the player's record.
  if (record.IsAllUnlock && played < static_cast<long long>(Questions().size())) {
    base::log::Info("新たな問題を確認 追加解放します");
    CheckUnlockLevel();
    if (auto header = PlayerCore::Instance()) header->ReflashHeader();
  }
}

void HomeManager::ViewExam() {
  Show(kExamView);
  if (_challengeText)
    _challengeText->text =
        "試験" + std::to_string(grades::NextOfExp(SVC::PlayerData()->Main->Exp)) + "級\nへ挑戦しよう!";
}

void HomeManager::ViewExercises() {
  Show(kExercisesView);
  const auto& played = SVC::PlayerData()->UnlockItemList;
  // Ids count from 1 in list order, so the last played id is also the index of the next question:
  // after id 7 comes questions[7], whose id is 8. With nothing played, 0 gives the first question.
  int target = played.empty() ? 0 : played.back().Id;
  base::log::Info("最後に遊んだ問題:" + std::to_string(target));
  const auto& questions = Questions();
  // With 100 questions, a last id of 100 has no successor. The check must stay ahead of the
  // indexing below, and it also covers an empty list.
  if (target >= static_cast<int>(questions.size())) {
    ViewPreparation();
    return;
  }
  // An id below 1 only comes from a damaged save: start from the first question.
  if (target < 0) target = 0;
  const auto& question = questions[static_cast<size_t>(target)];
  PelbinExtensions::SetTextureAsync(_targetImage, kTextureFolder + question.ImagePath + ".png", nullptr);
  if (_transText) _transText->text = PlayerCore::ShikenJapaneseStringConversion(question.Question_Trans, 1);
  if (_engText) _engText->text = question.Question_Eng;
  if (_exeButton) {
    // Passes the id, not the index, hence the 1 added to `target`. The value is copied, since the
    // press comes after this method has returned.
    _exeButton->onClick.AddListener([id = target + 1] {
      if (auto header = PlayerCore::Instance()) header->ExerQuickJump = id;
    });
  }
}

void HomeManager::ViewPreparation() {
  // ViewExercises has already switched its view on before it finds that no question is left, so
  // that view must be hidden here.
  for (int view : {kExercisesView, kExamView})
    if (auto& object = _viewObj[static_cast<size_t>(view)]) object->SetActive(false);
  Show(kPreparationView);
}

void HomeManager::CheckUnlockLevel() { UnlockEveryQuestion(*SVC::PlayerData(), Questions()); }

void HomeManager::OpenOption() {
  PelbinExtensions::Open<PopupOption>(Popups::PopupOption, [](engine::Ref<PopupOption> popup) { popup->Init(); });
}

void HomeManager::OpenTransShop() {
  PelbinExtensions::Open<PopupPaperChange>(Popups::PopupPaperChange,
                                           [](engine::Ref<PopupPaperChange> popup) { popup->Init(); });
}

#ifdef LEXIQUOR_DEVELOPER_BUILD
void HomeManager::DebugAddLife() {
  const auto playerData = SVC::PlayerData();
  playerData->Main->Stamina += 10;
  playerData->SavePlayerData();
}

void HomeManager::DebugQuestionCheck() {
  if (!SVC::MasterData()->IsInitedMasterData()) return;
  std::string report;
  const auto& questions = Questions();
  // The report gives the index from 0, not the question's id: the first question is "NG:0". An
  // empty target is found in any sentence and is not reported.
  for (size_t k = 0; k < questions.size(); ++k)
    if (questions[k].Question_Eng.find(questions[k].QuestionTarget) == std::string::npos)
      report += "NG:" + std::to_string(k) + "\n";
  base::log::Info(report);
}
#endif

void HomeManager::Show(int view) {
  // A view that was never built is skipped. The index must be one of the view constants, since the
  // array access is not checked here.
  if (auto& object = _viewObj[static_cast<size_t>(view)]) object->SetActive(true);
}
