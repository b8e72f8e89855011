/*
 * Checks which levels and questions the practice lists open, and where their continue, back and
 * locked buttons lead. Each test puts the player's progress or the master data in place first,
 * since the lists are read after the exercises are entered. It then presses buttons by their path
 * and reads captions, lock marks and the visible view. Two values decide what is open: the highest
 * exam passed governs the levels, and the set of played questions governs the questions inside a
 * level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study/exercises/select_class_control.h"
#include "study/exercises/select_control.h"
#include "support/exercises_fixture.h"
#include "support/playing_sounds.h"

namespace {

using PracticeList = ExercisesFixture;

// Tells whether a list button can be pressed, and checks on the way that its lock mark agrees. A
// path without an object gives false just like a locked button, so the tests that expect false
// also check the button's text or try to press it.
bool Opens(const std::string& path) {
  auto node = Find(path);
  if (!node) return false;
  const bool interactable = node->GetComponent<ui::Button>()->interactable;
  EXPECT_NE(interactable, IsShown(path + "/Lock")) << path << ": the lock mark shows exactly when locked";
  return interactable;
}

// The level list by the highest exam passed: level n (grade 101 - n) opens when n <= Exp + 1.
struct LevelCase {
  int exp;
  // The continue button names level Exp + 1: Exp 3 gives level 4, which is grade 101 - 4 = 97.
  // From Exp 20 on, the next level would be the 21st of 20, so a notice takes its place.
  const char* caption;
};

class PracticeListLevels : public ExercisesFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PracticeListLevels, OpenUpToTheLevelAfterTheLastExamPassed) {
  const auto& c = GetParam();
  SaveProgress(c.exp, {});
  ASSERT_NO_FATAL_FAILURE(EnterExercisesWithLevels(20));
  ASSERT_TRUE(IsShown("Canvas/LevelList"));
  EXPECT_TRUE(IsShown("Canvas/Footer"));
  EXPECT_FALSE(IsShown("Canvas/Header"));

  // Five questions make a level, so the 100 questions of 20 levels give 20 buttons.
  const int levels = static_cast<int>(Master().QuestionList.size()) / 5;
  ASSERT_EQ(static_cast<int>(Manager()->selectClassC->SelectObjects.size()), levels);
  for (int n = 1; n <= levels; ++n) {
    const int grade = 101 - n;
    const std::string path = std::string(kLevels) + "Level" + std::to_string(grade);
    EXPECT_EQ(TextOf(path), std::to_string(grade) + "級");
    // With Exp 3, levels 1 to 4 are open, which are grades 100 to 97. Exp 35 lies beyond the list
    // and simply opens all of it.
    EXPECT_EQ(Opens(path), n <= c.exp + 1) << "level " << grade;
  }
  // The grade just below the last one, 80 for 20 levels, must have no button.
  EXPECT_FALSE(Find(std::string(kLevels) + "Level" + std::to_string(100 - levels)));
  EXPECT_EQ(TextOf("Canvas/LevelList/RecommendButton"), c.caption);
}

INSTANTIATE_TEST_SUITE_P(Exp, PracticeListLevels,
                         ::testing::Values(LevelCase{0, "続きから\n100級"}, LevelCase{3, "続きから\n97級"},
                                           LevelCase{19, "続きから\n81級"},
                                           LevelCase{20, "現在準備中!\n更新を待ってね!"},
                                           LevelCase{35, "現在準備中!\n更新を待ってね!"}),
                         [](const auto& param) { return std::to_string(param.param.exp); });

TEST_F(PracticeList, ContinueButtonsLeadToTheNextLevelAndItsFirstUnplayedQuestion) {
  // Exam 1 passed makes level 2 the next one, grade 99 with questions 6 to 10. Question 7 is left
  // out to make a gap in the played ones.
  SaveProgress(1, {1, 2, 3, 4, 5, 6, 8});
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_TRUE(Press("Canvas/LevelList/RecommendButton"));
  ASSERT_TRUE(IsShown("Canvas/QuestionList"));

  // Questions 6 and 8 played, 7 not: 6 to 8 open, 9 and 10 locked.
  const bool open[] = {true, true, true, false, false};
  // Button k stands for question 5 + k. Playing question 8 keeps it open but does not open 9,
  // because the gap at 7 is still the first unplayed question. That is button 2, the one the
  // continue caption names.
  for (int k = 1; k <= 5; ++k) {
    const std::string path = std::string(kQuestions) + "Exercise" + std::to_string(k);
    EXPECT_EQ(TextOf(path), "99級 演習" + std::to_string(k));
    EXPECT_EQ(Opens(path), open[k - 1]) << "question " << k;
  }
  EXPECT_EQ(TextOf("Canvas/QuestionList/RecommendButton"), "続きから\n演習2");
  ASSERT_TRUE(Press("Canvas/QuestionList/RecommendButton"));
  EXPECT_TRUE(IsShown("Canvas/Question"));
  EXPECT_EQ(Manager()->_question.Id, 7);
}

TEST_F(PracticeList, ALevelWithEveryQuestionPlayedContinuesAtItsFifth) {
  // Stored in reverse to show that the order of play does not matter. With no unplayed question
  // left, the continue button falls back to the fifth.
  SaveProgress(0, {5, 4, 3, 2, 1});
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_TRUE(Press(std::string(kLevels) + "Level100"));
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(Opens(std::string(kQuestions) + "Exercise" + std::to_string(k)));
  EXPECT_EQ(TextOf("Canvas/QuestionList/RecommendButton"), "続きから\n演習5");
  ASSERT_TRUE(Press("Canvas/QuestionList/RecommendButton"));
  EXPECT_EQ(Manager()->_question.Id, 5);
}

TEST_F(PracticeList, OpeningAnotherLevelReplacesTheButtonsAndBackReturnsToTheLevels) {
  SaveProgress(1, {});
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_TRUE(Press(std::string(kLevels) + "Level100"));
  Engine::Step();
  EXPECT_EQ(TextOf(std::string(kQuestions) + "Exercise1"), "100級 演習1");
  ASSERT_TRUE(Press("Canvas/Footer/BackButton"));
  ASSERT_TRUE(IsShown("Canvas/LevelList"));

  ASSERT_TRUE(Press(std::string(kLevels) + "Level99"));
  Engine::Step();
  EXPECT_EQ(Manager()->selectC->SelectObjects.size(), 5u);
  // Ten children here would mean that the first level's buttons had stayed beside the new ones.
  EXPECT_EQ(Find("Canvas/QuestionList/Questions/Content")->Children().size(), 5u)
      << "the buttons of level 100 are gone";
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(TextOf(std::string(kQuestions) + "Exercise" + std::to_string(k)), "99級 演習" + std::to_string(k));
  // With nothing played, only the first question of a level is open, also in a level after the
  // first.
  EXPECT_TRUE(Opens(std::string(kQuestions) + "Exercise1"));
  EXPECT_FALSE(Opens(std::string(kQuestions) + "Exercise2"));
}

TEST_F(PracticeList, BackShowsOnlyOnTheQuestionListAndLeadsToTheLevels) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_TRUE(IsShown("Canvas/Footer/HomeButton"));
  EXPECT_FALSE(IsShown("Canvas/Footer/BackButton")) << "the level list has no view before it";
  // The press must be refused as well, so the hidden button cannot be used by its path.
  EXPECT_FALSE(Press("Canvas/Footer/BackButton"));

  ASSERT_TRUE(Press(std::string(kLevels) + "Level100"));
  ASSERT_TRUE(Press("Canvas/Footer/BackButton"));
  EXPECT_TRUE(IsShown("Canvas/LevelList"));
  EXPECT_FALSE(IsShown("Canvas/QuestionList"));
  EXPECT_FALSE(IsShown("Canvas/Footer/BackButton"));

  // From a question back to its list, the way back to the levels is there again.
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));
  ASSERT_TRUE(Press("Canvas/Header/ListButton"));
  ASSERT_TRUE(IsShown("Canvas/QuestionList"));
  ASSERT_TRUE(Press("Canvas/Footer/BackButton"));
  EXPECT_TRUE(IsShown("Canvas/LevelList"));
}

TEST_F(PracticeList, LockedLevelsAndQuestionsIgnoreTaps) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  // No progress is stored here, so only level 1, grade 100, and its first question are open. A
  // refused press must also leave the current view in place.
  EXPECT_FALSE(Press(std::string(kLevels) + "Level99"));
  EXPECT_TRUE(IsShown("Canvas/LevelList"));
  ASSERT_TRUE(Press(std::string(kLevels) + "Level100"));
  EXPECT_FALSE(Press(std::string(kQuestions) + "Exercise2"));
  EXPECT_TRUE(IsShown("Canvas/QuestionList"));
}

// The shop's all-unlock raises Exp to the level count and marks every question played.
TEST_F(PracticeList, AllUnlockOpensEveryLevelAndQuestion) {
  {
    // Written through a service of its own, which is gone again before the game starts and reads
    // the record. Twenty levels of five questions need ids 1 to 100.
    PlayerDataService saved;
    saved.Main->Exp = 20;
    saved.Main->IsAllUnlock = true;
    for (int id = 1; id <= 100; ++id) saved.UnlockItemList.emplace_back(id);
    saved.SavePlayerData();
  }
  ASSERT_NO_FATAL_FAILURE(EnterExercisesWithLevels(20));
  ASSERT_EQ(Master().QuestionList.size(), 100u);
  for (int grade = 100; grade >= 81; --grade)
    EXPECT_TRUE(Opens(std::string(kLevels) + "Level" + std::to_string(grade)));
  EXPECT_EQ(TextOf("Canvas/LevelList/RecommendButton"), "現在準備中!\n更新を待ってね!");
  // The button still takes the press and plays its sound; it just opens no view. Seeing the sound
  // shows that the press arrived and that the list did not stay merely because the tap was lost.
  EXPECT_EQ(EffectsOfPress("Canvas/LevelList/RecommendButton"), std::vector<std::string>{"buttontap"});
  Engine::Step();
  EXPECT_TRUE(IsShown("Canvas/LevelList")) << "the continue button has nowhere to go";
  ASSERT_TRUE(Press(std::string(kLevels) + "Level81"));
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(Opens(std::string(kQuestions) + "Exercise" + std::to_string(k)));
}

TEST_F(PracticeList, MasterDataWithoutAWholeLevelListsNothing) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  // Loaded at home, before the edit, so that there is a question list to cut and the exercises
  // open with the shortened one.
  SVC::MasterData()->LoadMasterDataAsyncIfNeeded([] {});
  Engine::StepFrames(5);
  ASSERT_TRUE(SVC::MasterData()->IsInitedMasterData());
  // Four questions are one short of a level, and 4 / 5 rounds down to no level at all.
  EditMaster([](GameMaster& master) { master.QuestionList.resize(4); });
  ASSERT_NO_FATAL_FAILURE(EnterFromHome());
  EXPECT_TRUE(Manager()->selectClassC->SelectObjects.empty());
  EXPECT_FALSE(Find(std::string(kLevels) + "Level100"));
  EXPECT_EQ(TextOf("Canvas/LevelList/RecommendButton"), "現在準備中!\n更新を待ってね!");
}

}  // namespace
