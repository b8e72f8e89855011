/*
 * Plays through practice questions as a player would: enter the exercises, answer, press a result
 * button, then check which question, popup or scene follows. The manager holds the open question
 * and its judgement, while the header holds the result count, the quick jump and the exam taken
 * up. Stored progress or a quick jump has to be in place before the exercises are entered, and a
 * frame is stepped after "next" before its outcome is read. The last test follows the retry
 * button, which goes through an interstitial instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/services/scenes.h"
#include "platform/ads/network.h"
#include "platform/save/save_file.h"
#include "support/exercises_fixture.h"
#include "support/sent_events.h"

namespace {

using ExercisesRoad = ExercisesFixture;

TEST_F(ExercisesRoad, FirstLevelOfFiveEndsInTheOfferOfItsExam) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));

  // Right and wrong answers alternate because both must lead onward, while the retry button may
  // show only after the wrong ones, questions 2 and 4.
  const bool rightAnswers[] = {true, false, true, false, true};
  for (int id = 1; id <= 5; ++id) {
    SCOPED_TRACE("question " + std::to_string(id));
    EXPECT_EQ(TextOf("Canvas/Header/QuestionTitle"), "100級 " + std::to_string(id) + "問目");
    EXPECT_EQ(Manager()->_question.Id, id);
    ASSERT_NO_FATAL_FAILURE(Answer(rightAnswers[id - 1]));
    EXPECT_EQ(Manager()->IsCorrect, rightAnswers[id - 1]);
    EXPECT_EQ(IsShown(std::string(kResult) + "RetryButton"), !rightAnswers[id - 1]);
    EXPECT_TRUE(IsShown(std::string(kResult) + "NextButton"));
    EXPECT_TRUE(IsPlayed(id)) << "right and wrong answers both count as played";
    // Read before "next" is pressed, so the count equals the results seen so far: 3 after question
    // 3.
    EXPECT_EQ(Header()->ExercisesCount, id);
    ASSERT_TRUE(Press(std::string(kResult) + "NextButton"));
    Engine::Step();
  }

  // Exam 1 is not passed: the fifth question offers it instead of question 6.
  EXPECT_EQ(Manager()->_question.Id, 5);
  ASSERT_TRUE(IsShown("PopupExamChallenge"));
  EXPECT_EQ(TextOf("PopupExamChallenge/Panel/Title"), "試験100級へ挑戦可能!");
  EXPECT_EQ(EventCount("Interstitial", "Exercises"), 0);

  ASSERT_TRUE(Press("PopupExamChallenge/Panel/Ok"));
  EXPECT_EQ(Header()->ExamChallengeLevel, 1);
  ASSERT_TRUE(StepUntilScene("Exam"));
  // Five results: the header's next scene load shows the interstitial and starts counting again.
  EXPECT_EQ(EventCount("Interstitial", "Exercises"), 1);
  EXPECT_EQ(Header()->ExercisesCount, 0);
}

TEST_F(ExercisesRoad, DecliningTheExamOfferGoesHome) {
  // Questions 1 to 4 are stored as played so that question 5, the last of its level, is open in
  // the list.
  SaveProgress(0, {1, 2, 3, 4});
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 5));
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  ASSERT_TRUE(Press(std::string(kResult) + "NextButton"));
  Engine::Step();
  ASSERT_TRUE(Press("PopupExamChallenge/Panel/Close"));
  ASSERT_TRUE(StepUntilScene("Home"));
  // Accepting the offer of exam 1 sets this to 1; declining must leave it at 0.
  EXPECT_EQ(Header()->ExamChallengeLevel, 0);
}

// Where "next" leads from a question, by the exams passed.
struct NextCase {
  // The highest exam passed. With five questions to a level, going from question 5 to 6 enters
  // level 2 and needs exam 1.
  int exp;
  int question;
  int nextQuestion;  // 0: no question opens
  bool offersExam;
  const char* scene;  // the scene the road ends in
};

class ExercisesNext : public ExercisesFixture, public ::testing::WithParamInterface<NextCase> {};

TEST_P(ExercisesNext, FollowsTheExamsPassed) {
  const auto& c = GetParam();
  SaveProgress(c.exp, {});
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  // Twenty levels make question 100 the last one (20 * 5), so the Exp 20 case runs out of
  // questions.
  ASSERT_NO_FATAL_FAILURE(KeepFirstLevels(20));
  // The quick jump bypasses the lists, so the case with Exp 0 can start on question 6, whose level
  // is still locked there.
  Header()->ExerQuickJump = c.question;
  ASSERT_NO_FATAL_FAILURE(EnterFromHome());
  ASSERT_EQ(Manager()->_question.Id, c.question);
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  ASSERT_TRUE(Press(std::string(kResult) + "NextButton"));
  Engine::Step();

  EXPECT_EQ(IsShown("PopupExamChallenge"), c.offersExam);
  if (c.nextQuestion != 0) {
    EXPECT_EQ(Manager()->_question.Id, c.nextQuestion);
    EXPECT_TRUE(IsShown("Canvas/Question"));
  }
  ASSERT_TRUE(StepUntilScene(c.scene));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExercisesNext,
                         ::testing::Values(NextCase{0, 4, 5, false, "Exercises"}, NextCase{1, 5, 6, false, "Exercises"},
                                           NextCase{0, 6, 0, true, "Exercises"}, NextCase{20, 100, 0, false, "Exam"}),
                         [](const auto& param) {
                           return "Exp" + std::to_string(param.param.exp) + "Question" +
                                  std::to_string(param.param.question);
                         });

TEST_F(ExercisesRoad, RetryAfterTheInterstitialOpensTheSameQuestionInANewOrder) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));
  ASSERT_NO_FATAL_FAILURE(Answer(false));

  // Orders drawn for every retry: a new shuffle each time, and the judgement follows it.
  std::set<std::string> orders;
  // Three choices have six orders. If these are equally likely, eight draws all agree with odds of
  // 1 in 6^7, about 1 in 280,000, so the check after the loop hardly depends on luck.
  for (int retry = 0; retry < 8; ++retry) {
    ASSERT_TRUE(Press(std::string(kResult) + "RetryButton"));
    EXPECT_EQ(EventCount("Interstitial", "RetryExercises"), retry + 1);
    ASSERT_TRUE(platform::ads::Network::IsShowing());
    EXPECT_FALSE(IsShown("Canvas/Question")) << "the question waits for the ad to close";
    platform::ads::Network::CloseVideo();
    Deliver();
    Deliver();
    ASSERT_TRUE(IsShown("Canvas/Question"));
    EXPECT_EQ(Manager()->_question.Id, 1);
    std::string order;
    for (const auto& choice : Manager()->answerC->answers) order += choice + "|";
    orders.insert(order);
    ASSERT_NO_FATAL_FAILURE(Answer(false));
    // Position of the right choice, 1 to 3, in the order just drawn; the marks must move with it.
    const int right = ChoiceShowing(true);
    for (int k = 1; k <= 3; ++k) {
      const std::string letter(1, static_cast<char>('A' + k - 1));
      // The mark for a wrong choice ends in a space of its own, so two spaces come before its
      // letter and one before that of the right choice.
      EXPECT_EQ(ResultText("SelectPage/Judge" + letter),
                (k == right ? std::string("<color=#ff4500>○</color>") : std::string("× ")) + " " + letter);
    }
  }
  EXPECT_GT(orders.size(), 1u) << "retries shuffle the choices anew";
  EXPECT_EQ(SVC::PlayerData()->UnlockItemList.size(), 1u) << "replays of a played question add nothing";
}

}  // namespace
