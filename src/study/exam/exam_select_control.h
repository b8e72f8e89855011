#pragma once

#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

class ExamSelectContent;

// The exam list: one button per exam, open once practice question 5i has been played, and the
// continue button to the last open exam before the first locked one. At its first frame it
// opens the confirm popup of the exam that a practice result offered.
class ExamSelectControl : public engine::Component {
 public:
  // Makes one list button under `parent` for the list position `position` (from 0).
  using NodeTemplate =
      std::function<engine::Ref<ExamSelectContent>(const engine::Ref<engine::GameObject>& parent, int position)>;

  engine::Ref<engine::GameObject> _createParent;
  NodeTemplate _createNodeObj;
  engine::Ref<ui::Button> _recommendBtn;
  engine::Ref<ui::Text> _recommendText;
  int _recommendLevel = 0;  // the continue target's exam index minus 1
  std::vector<engine::Ref<ExamSelectContent>> SelectObjects;

  // Builds the list of `_num` exams, grade 100 first.
  void CreateQuestion(int _num);
  // Opens the confirm popup of PlayerCore's ExamChallengeLevel, then clears it; an index that
  // the master data does not hold is ignored.
  void QuickJumpCheck();
  // Whether practice question `_target` has been played.
  bool IsTargetQuestion(int _target) const;

 protected:
  void Start() override;

 private:
  void SetContinue(int examIndex);

  bool started_ = false;
  bool built_ = false;
};
