#include "study/exercises/select_class_control.h"

#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "platform/log/log.h"
#include "platform/text/number_text.h"
#include "study/exercises/exercises_manager.h"
#include "study/exercises/practice_numbering.h"

namespace {
constexpr const char* kNothingToContinue = "現在準備中!\n更新を待ってね!";
}

void SelectClassControl::CreateLevel() {
  using platform::text::FormatInt;
  if (auto manager = ExercisesManager::main) manager->SwitchHeader(false);
  const auto master = SVC::MasterData()->MasterData;
  const int exp = SVC::PlayerData()->Main->Exp;
  const int count = master ? static_cast<int>(master->QuestionList.size()) : 0;
  ClearRecommendAction();

  bool continueFound = false;
  std::vector<engine::Ref<engine::GameObject>> nodes;
  const int lastGrade = practice::kFirstGrade + 1 - practice::LevelCount(count);
  for (int grade = practice::kFirstGrade; grade >= lastGrade; --grade) {
    const bool open = grade >= practice::kFirstGrade - exp || grade == practice::kFirstGrade;
    platform::log::Info("Unlock:" + platform::text::FormatBool(open));
    if (!continueFound && grade == practice::kFirstGrade - exp) {
      continueFound = true;
      _recommendLevel = grade;
      SetRecommendCaption("続きから\n" + FormatInt(grade) + "級");
      SetRecommendAction([self = engine::RefTo(this)] {
        auto manager = ExercisesManager::main;
        if (self && manager) manager->ViewQuestion(self->_recommendLevel);
      });
    }
    auto content = CreateNode<SelectClassContent>("Level" + FormatInt(grade));
    if (!content) continue;
    content->InitSet(FormatInt(grade) + "級", grade, open);
    SelectObjects.push_back(content);
    nodes.push_back(content->Owner());
  }
  if (!continueFound) SetRecommendCaption(kNothingToContinue);
  ArrangeNodes(nodes);
}
