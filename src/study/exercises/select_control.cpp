/*
 * Rebuilds the question list of one level. CreateQuestion removes the old buttons, then walks the
 * level's five ids, matching each against the played list to decide whether it is open and against
 * the master list for its row. On the way it points the continue button at the first unplayed
 * question, and at the end the grid arranges the new buttons.
 */
#include "study/exercises/select_control.h"

#include <algorithm>

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "study/exercises/exercises_manager.h"
#include "study/exercises/practice_numbering.h"

namespace {

// A linear search, run once for each of the five ids.
bool IsPlayed(const ChunkedList<PlayerUnlockItemEntity>& played, int id) {
  return std::any_of(played.begin(), played.end(), [id](const auto& item) { return item.Id == id; });
}

}  // namespace

void SelectControl::CreateQuestion(int _num) {
  using base::text::FormatInt;
  if (auto manager = ExercisesManager::main) manager->SwitchHeader(false);
  ClearRecommendAction();
  for (const auto& content : SelectObjects) {
    if (!content) continue;
    // Off the screen and out of the new buttons' names at once; destroyed at the frame's end.
    auto node = content->Owner();
    node->SetActive(false);
    node->SetName(node->Name() + " (removed)");
    engine::Destroy(node);
  }
  SelectObjects.clear();

  const auto master = SVC::MasterData()->MasterData;
  // The old buttons and the continue action are already gone here, so the list stays empty.
  if (!master) {
    base::log::Warning("マスターデータがないため問題一覧を作れません");
    return;
  }
  const auto& played = SVC::PlayerData()->UnlockItemList;
  const int base = practice::IdBaseOfGrade(_num);
  // Reads _recommendLevel at the click, so one action serves both places that set it below.
  auto openTarget = [self = engine::RefTo(this)] {
    auto manager = ExercisesManager::main;
    if (self && manager) manager->SetQuestionNumber(self->_recommendLevel);
  };

  bool unplayedSeen = false;
  std::vector<engine::Ref<engine::GameObject>> nodes;
  for (int i = 0; i < practice::kQuestionsPerLevel; ++i) {
    // Ids count from 1 and list rows from 0: grade 99 has base 5, so ids 6 to 10 sit in rows 5 to
    // 9.
    const int id = base + i + 1;
    bool open = IsPlayed(played, id);
    // Only the first unplayed question opens early. With 1, 2 and 4 played, 3 opens and becomes
    // the continue target, 4 is open as played, and 5 stays locked.
    if (!open && !unplayedSeen) {
      unplayedSeen = true;
      open = true;
      _recommendLevel = id;
      SetRecommendCaption("続きから\n演習" + FormatInt(practice::PositionInLevel(id)));
      SetRecommendAction(openTarget);
    }
    base::log::Info("レベルを生成します");
    const auto row = PelbinExtensions::GetIfEnable(master->QuestionList, base + i);
    if (!row) {
      base::log::Warning("問題がマスターデータにありません: " + FormatInt(id));
      // A missing row leaves out its button, and the grid closes the gap.
      continue;
    }
    auto content = CreateNode<SelectContent>("Exercise" + FormatInt(i + 1));
    if (!content) continue;
    content->InitSet(FormatInt(row->Level) + "級 演習" + FormatInt(i + 1), id, open);
    SelectObjects.push_back(content);
    nodes.push_back(content->Owner());
  }
  if (!unplayedSeen) {
    _recommendLevel = base + practice::kQuestionsPerLevel;
    SetRecommendCaption("続きから\n演習" + FormatInt(practice::kQuestionsPerLevel));
    SetRecommendAction(openTarget);
  }
  ArrangeNodes(nodes);
}
