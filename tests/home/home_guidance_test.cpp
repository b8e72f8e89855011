/*
 * Checks which guidance panel Home shows for a given save, and how an owner of the full unlock
 * receives newly added questions. Each test writes its save first and then boots to Home, since
 * the game reads the save on the way there. It then compares the visible panel, the texts and,
 * where something should have changed, the save on disk. Tests that loop over cases restart the
 * game after each one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "platform/save/save_file.h"
#include "study/exercises/exercises_manager.h"
#include "support/home_fixture.h"
#include "support/temporary_assets.h"

using engine::Engine;
using ui::driver::IsShown;
using ui::driver::Press;

namespace {

// One saved state and the panel it must lead to; the order of the played ids matters, as the last
// one decides the next question.
struct GuideCase {
  const char* name;
  int exp;
  std::vector<int> played;
  const char* view;
  int nextId;  // the question the next-question panel shows; 0 none
};

// Both ends are included, so Ids(1, 3) gives 1, 2, 3; a start above the end gives an empty list.
std::vector<int> Ids(int from, int to) {
  std::vector<int> ids;
  for (int id = from; id <= to; ++id) ids.push_back(id);
  return ids;
}

// The played ids as the save on disk lists them.
std::vector<int> SavedUnlockIds() {
  std::vector<int> ids;
  for (const auto& text : platform::save::LoadStringList(PlayerUnlockItemEntity::Key))
    ids.push_back(PlayerUnlockItemEntity(text).Id);
  return ids;
}

class HomeGuidance : public HomeFixture, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(HomeGuidance, PointsToTheNextStep) {
  const auto& c = GetParam();
  SaveProgress({.exp = c.exp, .played = c.played});
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  EXPECT_FALSE(IsShown("Canvas/Guide/Loading")) << "the cover is lifted once the master data is there";
  EXPECT_EQ(ShownView(), c.view);
  // Without a next question there is no question panel to read, so the remaining checks are left
  // out.
  if (c.nextId == 0) return;
  // Ids count from 1 and the list from 0, so question 22 sits at index 21.
  const auto& q = Master().QuestionList.at(static_cast<size_t>(c.nextId - 1));
  EXPECT_EQ(GuideText("Exercises/English"), q.Question_Eng);
  EXPECT_EQ(GuideText("Exercises/Japanese"), q.Question_Trans);
  Engine::Step();
  auto picture = ui::driver::Find("Canvas/Guide/Exercises/Picture")->GetComponent<ui::Image>();
  ASSERT_TRUE(picture->sprite) << "the question's picture is loaded";

  ASSERT_TRUE(Press("Canvas/Guide/Exercises/ExeButton"));
  // The button must leave the question's id in the header before the scene changes; the practice
  // scene is then expected to open that same question.
  EXPECT_EQ(Header()->ExerQuickJump, c.nextId);
  ASSERT_TRUE(StepUntilScene("Exercises"));
  ASSERT_TRUE(ExercisesManager::main);
  EXPECT_EQ(ExercisesManager::main->_question.Id, c.nextId) << "the practice scene opens that question";
  EXPECT_TRUE(IsShown("Canvas/Question"));
}

// The next question follows the id played last, not the highest: 7 then 2 leads to 3. After 500,
// or after 5000 from a damaged save, there is none and the preparation panel shows. Negative ids,
// down to the smallest int, lead back to question 1.
INSTANTIATE_TEST_SUITE_P(
    Branches, HomeGuidance,
    ::testing::Values(GuideCase{"NewPlayer", 0, {}, "Exercises", 1},
                      GuideCase{"NextQuestionAfterTheOnePlayedLast", 3, Ids(1, 21), "Exercises", 22},
                      GuideCase{"PlayedOutOfOrder", 0, {7, 2}, "Exercises", 3},
                      GuideCase{"LastQuestionPlayed", 2, Ids(491, 500), "Preparation", 0},
                      GuideCase{"DamagedSaveWithAnIdBeyondTheList", 0, {1, 2, 5000}, "Preparation", 0},
                      GuideCase{"DamagedSaveWithANegativeId", 0, {1, -7}, "Exercises", 1},
                      GuideCase{"DamagedSaveWithTheSmallestId", 0, {INT_MIN}, "Exercises", 1}),
    [](const auto& param) { return std::string(param.param.name); });

class HomeExamGuidance : public HomeFixture {};

TEST_F(HomeExamGuidance, NamesTheNextGradeOnceTheLevelsUpToItArePlayed) {
  struct Case {
    int exp;
    int played;
    const char* text;
  };
  // The grade named is 100 less the experience: 0 gives 100 and 7 gives 93. The played counts are
  // five for each level up to and including the current one, so 7 * 5 + 5 = 40.
  for (const Case c : {Case{0, 5, "試験100級\nへ挑戦しよう!"}, Case{7, 40, "試験93級\nへ挑戦しよう!"}}) {
    SCOPED_TRACE(c.text);
    SaveProgress({.exp = c.exp, .played = Ids(1, c.played)});
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    EXPECT_EQ(ShownView(), "Exam");
    EXPECT_EQ(GuideText("Exam/Challenge"), c.text);
    ASSERT_TRUE(Press("Canvas/Guide/Exam/ChallengeButton"));
    ASSERT_TRUE(StepUntilScene("Exam"));
    RestartGame();
  }
}

TEST_F(HomeExamGuidance, TheCoverStaysWhileTheMasterDataIsNotThereAndNoPanelShows) {
  TemporaryAssets assets;
  // The broken file is in place before the boot, so the master data fails to load and the cover
  // has nothing to lift it.
  assets.Write("GameMaster", "master/game_master.json", "{ not json");
  Boot();
  ASSERT_TRUE(Press("Canvas/StartButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  EXPECT_TRUE(IsShown("Canvas/Guide/Loading"));
  EXPECT_EQ(ShownView(), "");
  EXPECT_TRUE(IsShown("Canvas/ExercisesButton")) << "the modes stay reachable";
}

class HomeTopUp : public HomeFixture {};

TEST_F(HomeTopUp, AnAllUnlockOwnerGetsTheNewQuestionsWhileThePanelChosenBeforeStays) {
  struct Case {
    const char* name;
    int exp;
    int played;
    int inMaster;
    int expAfter;
    const char* view;
  };
  // The experience afterwards is the larger of the old value and the question count divided by 5:
  // 25 / 5 = 5, 100 / 5 = 20, and 30 stays because it is above 20.
  const Case cases[] = {
      {"TwentyPlayedOfTwentyFive", 3, 20, 25, 5, "Exam"},            // 3*5+5 = 20: the exam panel stays
      {"NewQuestionsInANewRelease", 10, 50, 100, 20, "Exercises"},   // Exp rises to the new count / 5
      {"PassedExamsAboveTheNewCount", 30, 20, 100, 30, "Exercises"}  // never lower than what was passed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataService saved;
    saved.Main->Exp = c.exp;
    saved.Main->IsAllUnlock = true;
    for (int id = 1; id <= c.played; ++id) saved.UnlockItemList.emplace_back(id);
    saved.SavePlayerData();
    base::log::Clear();

    // Cutting the question list to the case's size sets how many questions count as new compared
    // with the played ones.
    ASSERT_NO_FATAL_FAILURE(BootToHomeWithMaster(
        [&c](GameMaster& master) { master.QuestionList.resize(static_cast<size_t>(c.inMaster)); }));
    EXPECT_TRUE(base::log::Contains("新たな問題を確認 追加解放します"));
    EXPECT_EQ(ShownView(), c.view);
    EXPECT_EQ(Record().Exp, c.expAfter);
    EXPECT_EQ(SavedUnlockIds(), Ids(1, c.inMaster)) << "the played list holds every question, saved";
    // A fresh service reads the save again, so the value comes from disk and not from the running
    // game.
    PlayerDataService reread;
    reread.LoadPlayerData();
    EXPECT_EQ(reread.Main->Exp, c.expAfter) << "the record is saved";
    // The rank shown is 101 less the experience, so 5 reads as 96.
    EXPECT_EQ(ui::driver::TextOf("PlayerCore/Header/RankButton/Rank"), std::to_string(101 - c.expAfter))
        << "the header is redrawn";
    RestartGame();
  }
}

TEST_F(HomeTopUp, NothingChangesForAnOwnerWhoHasPlayedEveryQuestionOrForANonOwner) {
  // Each half lacks one condition for the top-up: the owner has played all 100 questions, and the
  // other player has 80 left but does not own the unlock.
  for (const bool owner : {true, false}) {
    SCOPED_TRACE(owner ? "owner with every question" : "not an owner");
    PlayerDataService saved;
    saved.Main->Exp = 4;
    saved.Main->IsAllUnlock = owner;
    for (int id = 1; id <= (owner ? 100 : 20); ++id) saved.UnlockItemList.emplace_back(id);
    saved.SavePlayerData();
    base::log::Clear();
    ASSERT_NO_FATAL_FAILURE(BootToHomeWithMaster([](GameMaster& master) { master.QuestionList.resize(100); }));
    EXPECT_FALSE(base::log::Contains("新たな問題を確認"));
    EXPECT_EQ(Record().Exp, 4);
    EXPECT_EQ(SVC::PlayerData()->UnlockItemList.size(), owner ? 100u : 20u);
    RestartGame();
  }
}

}  // namespace
