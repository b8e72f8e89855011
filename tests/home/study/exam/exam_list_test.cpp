/*
 * Checks the exam list: which exams are open for a given set of played questions, where the
 * continue button leads, and how an exam offered from outside opens its confirm popup. Played
 * questions are saved before the scene is entered, since the list is read right after entering. An
 * offer travels through the header's ExamChallengeLevel, which the exam scene uses up by setting
 * it back to 0. Exam indexes count up from 1 while grades count down from 100, so exam 2 is grade
 * 99.
 */
#include <string>
#include <vector>

#include "study/exam/exam_select_control.h"
#include "support/exam_fixture.h"

namespace {

using ui::driver::IsShown;
using ui::driver::Press;

// One saved state and the list it must produce; exams missing from `open` are expected to be
// locked.
struct UnlockCase {
  const char* name;
  std::vector<int> played;
  std::vector<int> open;  // exam indexes expected open
  std::string caption;
  std::string continueHeading;  // "" when the continue button opens nothing
};

// The value-parameterised suite needs a fixture of its own, as WithParamInterface ties the class
// to one parameter type.
class ExamListUnlock : public ExamFixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ExamListUnlock, OpensExamOnceItsLastPracticeQuestionIsPlayedAndContinuesToTheLastOpenOne) {
  const auto& c = GetParam();
  PlayerDataService saved;
  for (int id : c.played) saved.UnlockItemList.emplace_back(id);
  saved.SavePlayerData();
  ASSERT_NO_FATAL_FAILURE(EnterExam());

  // Five questions make one exam, so 50 rows in the master data would give 10 buttons.
  const int count = static_cast<int>(Master().ExamList.size()) / 5;
  ASSERT_EQ(static_cast<int>(Manager()->selectC->SelectObjects.size()), count);
  for (int i = 1; i <= count; ++i) {
    const std::string exam = std::string(kExams) + "Exam" + std::to_string(i);
    // `open` may name exams beyond `count`, as the EveryExam case can; the loop never looks them
    // up, so the case holds for master data of fewer than 100 exams.
    const bool open = std::find(c.open.begin(), c.open.end(), i) != c.open.end();
    EXPECT_EQ(Text(exam), "試験 " + std::to_string(101 - i) + "級");
    EXPECT_EQ(Interactable(exam), open) << exam;
    EXPECT_EQ(IsShown(exam + "/Lock"), !open) << exam;
  }
  EXPECT_EQ(Text(std::string(kList) + "ContinueButton"), c.caption);

  ASSERT_TRUE(Press(std::string(kList) + "ContinueButton"));
  engine::Engine::StepFrames(3);
  if (c.continueHeading.empty()) {
    EXPECT_FALSE(ui::driver::Find("PopupExamComfirm"));
  } else {
    EXPECT_EQ(Text(std::string(kComfirm) + "Title"), c.continueHeading);
  }
}

// Every exam that grades 100 to 1 leave room for.
std::vector<int> AllExamsOpen() {
  // Exam i opens with question 5 * i, its last one, so the ids run 5, 10, ... 500.
  std::vector<int> ids;
  for (int i = 1; i <= 100; ++i) ids.push_back(5 * i);
  return ids;
}

// Both ends are included: Range(1, 3) gives 1, 2, 3, and a `from` above `to` gives an empty list.
std::vector<int> Range(int from, int to) {
  std::vector<int> ids;
  for (int i = from; i <= to; ++i) ids.push_back(i);
  return ids;
}

// Question10Alone holds a gap: question 10 opens exam 2, yet the button still leads to grade 100,
// because exam 1 is locked. With nothing played, the button offers grade 100 although the list
// shows that exam locked.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExamListUnlock,
    ::testing::Values(UnlockCase{"NothingPlayed", {}, {}, "続きから\n試験100級", "試験 100級への挑戦"},
                      UnlockCase{"FirstFourOfLevelOne", {1, 2, 3, 4}, {}, "続きから\n試験100級", "試験 100級への挑戦"},
                      UnlockCase{"Question5", {5}, {1}, "続きから\n試験100級", "試験 100級への挑戦"},
                      UnlockCase{"Questions5And10", {5, 10}, {1, 2}, "続きから\n試験99級", "試験 99級への挑戦"},
                      UnlockCase{"Question10Alone", {10}, {2}, "続きから\n試験100級", "試験 100級への挑戦"},
                      UnlockCase{"EveryExam", AllExamsOpen(), Range(1, 100), "現在準備中!\n更新を待ってね!", ""}),
    [](const auto& param) { return std::string(param.param.name); });

class ExamList : public ExamFixture {};

TEST_F(ExamList, ExamButtonOpensTheConfirmPopupWithTheRulesOfItsRun) {
  SaveProgress({.played = {5, 10}});
  ASSERT_NO_FATAL_FAILURE(EnterExam());
  ASSERT_TRUE(Press(std::string(kExams) + "Exam2"));
  ASSERT_TRUE(StepUntilShown("PopupExamComfirm"));
  EXPECT_EQ(Text(std::string(kComfirm) + "Title"), "試験 99級への挑戦");
  EXPECT_EQ(Text(std::string(kComfirm) + "Rules"), "試験は全5問\n1問15秒以内に答えよう");
  // Only questions 5 and 10 are played, so exam 3 still lacks question 15 and its press must not
  // go through.
  EXPECT_FALSE(Press(std::string(kExams) + "Exam3")) << "exam 3 is locked";
}

TEST_F(ExamList, OfferedExamOpensItsConfirmPopupOnceAtTheFirstVisit) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  // Set after the boot and before the scene change, so that the exam scene finds the offer on its
  // first visit.
  Header()->ExamChallengeLevel = 1;
  ASSERT_NO_FATAL_FAILURE(EnterFromHome());
  ASSERT_EQ(engine::SceneManager::LoadedScenes().front()->Name(), "Exam");
  int popups = 0;
  // Counts the root objects because finding the popup by name would not tell one from two.
  for (const auto& root : engine::SceneManager::LoadedScenes().front()->RootObjects())
    if (root->Name() == "PopupExamComfirm") ++popups;
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(Text(std::string(kComfirm) + "Title"), "試験 100級への挑戦");
  EXPECT_EQ(Header()->ExamChallengeLevel, 0);

  ASSERT_TRUE(Press(std::string(kComfirm) + "Close"));
  engine::Engine::Step();
  ASSERT_TRUE(Press("Canvas/ListMenu/HomeButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  ASSERT_NO_FATAL_FAILURE(EnterFromHome());
  EXPECT_FALSE(ui::driver::Find("PopupExamComfirm")) << "a later visit offers nothing";
}

TEST_F(ExamList, OfferOfAnExamTheMasterDataLacksIsDropped) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  ASSERT_NO_FATAL_FAILURE(LoadMaster());
  // One past the last exam: with 50 questions this is 11. The offer must also be cleared, or it
  // would remain for a later visit.
  Header()->ExamChallengeLevel = static_cast<int>(Master().ExamList.size()) / 5 + 1;
  ASSERT_NO_FATAL_FAILURE(EnterFromHome());
  engine::Engine::StepFrames(3);
  EXPECT_FALSE(ui::driver::Find("PopupExamComfirm"));
  EXPECT_EQ(Header()->ExamChallengeLevel, 0);
}

TEST_F(ExamList, HowToPageTellsTheScheduleTheRunsUse) {
  ASSERT_NO_FATAL_FAILURE(EnterExam());
  ASSERT_TRUE(Press("Canvas/ListMenu/HowToButton"));
  ASSERT_TRUE(IsShown("Canvas/HowTo"));
  const std::string body = Text("Canvas/HowTo/Body");
  EXPECT_NE(body.find("100級〜91級: 15秒"), std::string::npos) << body;
  EXPECT_NE(body.find("90級〜51級: 10秒"), std::string::npos) << body;
  EXPECT_NE(body.find("50級以下: 5秒"), std::string::npos) << body;
  ASSERT_TRUE(Press("Canvas/HowTo/BackButton"));
  EXPECT_TRUE(IsShown("Canvas/ExamList"));
}

}  // namespace
