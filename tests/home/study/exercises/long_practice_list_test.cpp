/*
 * Checks that a level list of 1000 entries stays usable while only a few buttons exist for it. The
 * fixture replaces the master data with a long release, opens every level and enters the
 * exercises. The tests then move the scroll view, step a frame so that the list can follow, and
 * compare the buttons under its content with the part of the canvas in view. Scrolling step by
 * step must reach every level, and jumping to either end must give working buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "study/exercises/select_class_control.h"
#include "study/exercises/select_control.h"
#include "support/exercises_fixture.h"

namespace {

constexpr int kLevelCount = 1000;
// Level n has grade 101 - n, so the grades run from 100 down to -899.
constexpr int kLastGrade = 101 - kLevelCount;

// A content release of `kLevelCount` levels (the shipped questions repeated under fresh ids), every
// level open.
class LongPracticeList : public ExercisesFixture {
 protected:
  // The order matters: the master data must be loaded before it can be edited, and edited before
  // the exercises are entered, so that the list is built from the long release.
  void SetUp() override {
    ExercisesFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    SVC::MasterData()->LoadMasterDataAsyncIfNeeded([] {});
    Engine::StepFrames(5);
    ASSERT_TRUE(SVC::MasterData()->IsInitedMasterData());
    EditMaster([](GameMaster& master) {
      // A copy, because the list is cleared next and then refilled by cycling through these
      // questions.
      const auto shipped = master.QuestionList;
      master.QuestionList.clear();
      for (int i = 0; i < 5 * kLevelCount; ++i) {
        master.QuestionList.push_back(shipped[static_cast<size_t>(i) % shipped.size()]);
        master.QuestionList.back().Id = i + 1;
      }
    });
    Record().Exp = kLevelCount;  // beyond what a save can hold
    ASSERT_NO_FATAL_FAILURE(EnterFromHome());
    ASSERT_TRUE(IsShown("Canvas/LevelList"));
    scroll_ = Find("Canvas/LevelList/Scroll")->GetComponent<ui::ScrollRect>();
    ASSERT_TRUE(scroll_);
  }

  // The grades whose buttons show inside the scroll view now, each checked for its label.
  std::set<int> GradesInView() const {
    std::set<int> grades;
    const ui::Rect view = ui::RectOf(scroll_->Owner())->CanvasBounds();
    for (const auto& row : Rows()->Children()) {
      // Hidden buttons remain among the children, so being a child does not mean being on show.
      if (!row->ActiveInHierarchy()) continue;
      const ui::Rect box = ui::RectOf(row)->CanvasBounds();
      // A rect's y is its lower edge. A row that only touches the edge of the view counts as
      // outside, one that is partly inside counts as in view.
      if (box.y >= view.y + view.height || box.y + box.height <= view.y) continue;
      const auto content = row->GetComponent<SelectClassContent>();
      EXPECT_EQ(row->Name(), "Level" + std::to_string(content->number));
      EXPECT_EQ(TextOf(std::string(kLevels) + row->Name()), std::to_string(content->number) + "級");
      grades.insert(content->number);
    }
    return grades;
  }

  static engine::Ref<engine::GameObject> Rows() { return Find("Canvas/LevelList/Scroll/Content"); }
  // Buttons under the list's content, hidden ones included.
  static size_t ButtonsMade() { return Rows()->Children().size(); }

  engine::Ref<ui::ScrollRect> scroll_;
};

TEST_F(LongPracticeList, WheelingDownShowsEveryLevelWithFewButtonsMade) {
  const ui::Rect view = ui::RectOf(scroll_->Owner())->CanvasBounds();
  const ui::Vec2 centre{view.x + view.width / 2, view.y + view.height / 2};
  std::set<int> seen;
  size_t mostButtons = 0;
  // The position runs from 1 at the top to 0 at the end. The turn limit stops the loop if
  // scrolling stalls, and the position check below then fails.
  for (int turn = 0; turn < 2000 && scroll_->VerticalNormalizedPosition() > 0; ++turn) {
    // Sampled before each scroll. As a scroll moves only half the view, successive samples overlap
    // and no row slips between them.
    const auto grades = GradesInView();
    seen.insert(grades.begin(), grades.end());
    mostButtons = std::max(mostButtons, ButtonsMade());
    // Ten notches: 600 units, half the view.
    ui::EventSystem::Deliver({ui::EventSystem::Kind::Scroll, -1, 0, centre, -10});
    Engine::Step();
  }
  // The loop ends without sampling the final position, so the last rows are added here.
  const auto last = GradesInView();
  seen.insert(last.begin(), last.end());
  EXPECT_EQ(scroll_->VerticalNormalizedPosition(), 0) << "the end of the list was reached";
  // From -899 to 100 there are exactly 1000 whole numbers, so this count and the two bounds below
  // together rule out a gap.
  EXPECT_EQ(static_cast<int>(seen.size()), kLevelCount);
  EXPECT_EQ(*seen.begin(), kLastGrade);
  EXPECT_EQ(*seen.rbegin(), 100);
  EXPECT_LE(mostButtons, 40u) << "buttons only for the rows in view and beside it";
  const auto rows = Rows()->Children();
  EXPECT_EQ(
      Manager()->selectClassC->SelectObjects.size(),
      static_cast<size_t>(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row->ActiveSelf(); })))
      << "the level contents are those of the buttons shown";
}

TEST_F(LongPracticeList, TheLastLevelShowsAtTheEndAndOpensItsQuestions) {
  const std::string lastLevel = std::string(kLevels) + "Level" + std::to_string(kLastGrade);
  EXPECT_FALSE(IsShown(lastLevel)) << "not made before it comes into view";
  scroll_->SetVerticalNormalizedPosition(0);
  // The buttons are read only after a frame, which lets the list move them to the new position.
  Engine::Step();
  EXPECT_TRUE(GradesInView().contains(kLastGrade));
  EXPECT_FALSE(IsShown(std::string(kLevels) + "Level100"));

  ASSERT_TRUE(Press(lastLevel));
  Engine::Step();
  ASSERT_TRUE(IsShown("Canvas/QuestionList"));
  const auto& questions = Manager()->selectC->SelectObjects;
  ASSERT_EQ(questions.size(), 5u);
  // The last level holds questions 4996 to 5000: 5 * 1000 - 4 + k for k from 0 to 4.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(questions[static_cast<size_t>(k)]->number, 5 * kLevelCount - 4 + k);

  // Back at the top, the first level's button is there again and opens level 100.
  ASSERT_TRUE(Press("Canvas/Footer/BackButton"));
  scroll_->SetVerticalNormalizedPosition(1);
  Engine::Step();
  EXPECT_FALSE(IsShown(lastLevel));
  ASSERT_TRUE(Press(std::string(kLevels) + "Level100"));
  Engine::Step();
  EXPECT_EQ(Manager()->selectC->SelectObjects.at(0)->number, 1);
}

}  // namespace
