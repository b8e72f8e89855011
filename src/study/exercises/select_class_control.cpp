/*
 * Builds the level list from the number of master questions and the player's Exp. CreateLevel
 * first sets up the continue button, then hands the grid a maker and a binder, so level buttons
 * are created and refilled as the list scrolls. SelectObjects mirrors the grid's shown cells and
 * is rebuilt at each change, so it holds the buttons in use, not one per level.
 */
#include "study/exercises/select_class_control.h"

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "study/exercises/exercises_manager.h"
#include "study/exercises/grid_layout.h"
#include "study/exercises/practice_numbering.h"

namespace {
constexpr const char* kNothingToContinue = "現在準備中!\n更新を待ってね!";
}

void SelectClassControl::CreateLevel() {
  using base::text::FormatInt;
  if (auto manager = ExercisesManager::main) manager->SwitchHeader(false);
  const auto master = SVC::MasterData()->MasterData;
  const int exp = SVC::PlayerData()->Main->Exp;
  const int count = master ? static_cast<int>(master->QuestionList.size()) : 0;
  ClearRecommendAction();

  const int levels = practice::LevelCount(count);
  const int lastGrade = practice::kFirstGrade + 1 - levels;
  const int next = practice::kFirstGrade - exp;
  // With 23 questions there are 4 levels, down to grade 97. Exp 2 continues at 98; Exp 4 would
  // give 96, which has no questions yet, so the notice is shown.
  if (next <= practice::kFirstGrade && next >= lastGrade) {
    _recommendLevel = next;
    SetRecommendCaption("続きから\n" + FormatInt(next) + "級");
    SetRecommendAction([self = engine::RefTo(this)] {
      auto manager = ExercisesManager::main;
      if (self && manager) manager->ViewQuestion(self->_recommendLevel);
    });
  } else {
    SetRecommendCaption(kNothingToContinue);
  }

  // Buttons only for the levels in view of the scroll view, made as they come into it.
  auto grid = Grid();
  if (!grid) return;
  // Set before ShowCells, which runs it at once for the first cells.
  grid->onCellsChanged = [self = engine::RefTo(this), grid] {
    if (!self) return;
    self->SelectObjects.clear();
    for (const auto& [index, node] : grid->ShownCells())
      if (auto content = node ? node->GetComponent<SelectClassContent>() : engine::Ref<SelectClassContent>())
        self->SelectObjects.push_back(content);
  };
  grid->ShowCells(
      levels,
      [self = engine::RefTo(this)] { return self ? self->NewNode("Level") : engine::Ref<engine::GameObject>(); },
      [exp](const engine::Ref<engine::GameObject>& node, int index) {
        const int grade = practice::kFirstGrade - index;
        // Exp 2 opens grades 100, 99 and 98; the first grade is open whatever Exp says.
        const bool open = grade >= practice::kFirstGrade - exp || grade == practice::kFirstGrade;
        base::log::Info("Unlock:" + base::text::FormatBool(open));
        // Named on each bind, because a button taken from the spares carries the name "Spare".
        node->SetName("Level" + FormatInt(grade));
        if (auto content = node->GetComponent<SelectClassContent>())
          content->InitSet(FormatInt(grade) + "級", grade, open);
      });
}
