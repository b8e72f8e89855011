/*
 * Takes the exercises scene off its ordinary path: a second answer in one frame, a reveal cut
 * short, sentences with unusual target words, emptied texts and jumps to ids that name no
 * question. The tests enter through the fixture and read the outcome from the shown text, the
 * manager, the header and the log. The reveal is followed through its colour tags, which Revealed
 * turns into a count. Edits to the master data have to come before the question is opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/log/log.h"
#include "platform/ads/network.h"
#include "study/exercises/question_image_control.h"
#include "support/exercises_fixture.h"

namespace {

using ExercisesFaults = ExercisesFixture;

// The number of characters the reveal has turned black; -1 once it has ended.
int Revealed(const std::string& text) {
  // rfind with position 0 is a prefix test. The opening tag is 15 characters long, so with two
  // letters black the closing tag stands at 17 and the result is 2.
  const std::string open = "<color=#000000>";
  if (text.rfind(open, 0) != 0) return -1;
  return static_cast<int>(text.find("</color>") - open.size());
}

TEST_F(ExercisesFaults, ASecondAnswerToTheSameQuestionIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));
  ASSERT_TRUE(Press("Canvas/Question/AnswerButton"));
  auto answers = Manager()->answerC;
  // ChoiceShowing gives the button's number from 1, AnswerButton takes an index from 0.
  answers->AnswerButton(ChoiceShowing(false) - 1);
  answers->AnswerButton(ChoiceShowing(true) - 1);  // a second finger in the same frame
  answers->AnswerButton(7);
  Engine::StepSeconds(2);
  EXPECT_FALSE(Manager()->IsCorrect);
  EXPECT_EQ(Header()->ExercisesCount, 1);
  EXPECT_TRUE(IsShown(std::string(kResult) + "RetryButton"));
}

TEST_F(ExercisesFaults, ANewQuestionOrRetryEndsTheRevealBeforeIt) {
  // Exercise 2 can be opened once exercise 1 is played, so the record starts with 1.
  SaveProgress(0, {1});
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));
  Engine::StepSeconds(0.2);
  ASSERT_GT(Revealed(TextOf("Canvas/Question/English")), 0);

  // Back to the list and on to question 2 while question 1 is still being revealed.
  ASSERT_TRUE(Press("Canvas/Header/ListButton"));
  ASSERT_TRUE(Press(std::string(kQuestions) + "Exercise2"));
  int last = 0;
  for (int frame = 0; frame < 240; ++frame) {
    const std::string text = TextOf("Canvas/Question/English");
    ASSERT_EQ(text.find(Row(1).QuestionTarget), std::string::npos)
        << "question 1's reveal wrote over question 2 at frame " << frame;
    const int revealed = Revealed(text);
    if (revealed >= 0) {
      // Two reveals at work on one text would make the count jump back, so a count that never
      // falls shows a single one.
      EXPECT_GE(revealed, last) << "one reveal runs, forwards";
      last = revealed;
    }
    Engine::Step();
  }
  EXPECT_EQ(TextOf("Canvas/Question/English"), Highlighted(Row(2)));

  // A quick wrong answer and a retry start the reveal from its beginning, once.
  Manager()->SetQuestionNumber(1);
  Engine::StepSeconds(0.3);
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  ASSERT_TRUE(Press(std::string(kResult) + "RetryButton"));
  platform::ads::Network::CloseVideo();
  Deliver();
  last = 0;
  for (int frame = 0; frame < 240; ++frame) {
    const int revealed = Revealed(TextOf("Canvas/Question/English"));
    if (revealed < 0) break;
    EXPECT_GE(revealed, last) << "frame " << frame;
    last = revealed;
    Engine::Step();
  }
  // The loop also ends when its 240 frames run out, so this line is what proves the reveal
  // finished.
  EXPECT_EQ(TextOf("Canvas/Question/English"), Highlighted(Row(1)));
}

// Sentences and target words the reveal must finish with, whatever the content says.
struct RevealCase {
  const char* name;
  const char* sentence;
  const char* target;
  const char* shown;  // the sentence once revealed
};

class ExercisesReveal : public ExercisesFixture, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(ExercisesReveal, EndsWithTheSentenceAndItsHighlights) {
  const auto& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  EditMaster([&c](GameMaster& master) {
    master.QuestionList[0].Question_Eng = c.sentence;
    master.QuestionList[0].QuestionTarget = c.target;
  });
  Manager()->SetQuestionNumber(1);
  Engine::StepSeconds(3);
  EXPECT_EQ(TextOf("Canvas/Question/English"), c.shown);
  ASSERT_NO_FATAL_FAILURE(Answer(true));
}

// The target is coloured at each place it occurs, and an absent one leaves the sentence plain. The
// é takes two bytes in UTF-8, so cutting the text between them would spoil the letter.
INSTANTIATE_TEST_SUITE_P(
    Sentences, ExercisesReveal,
    ::testing::Values(RevealCase{"TargetTwice", "A dog sees a dog.", "dog",
                                 "A <color=#ff4500>dog</color> sees a <color=#ff4500>dog</color>."},
                      RevealCase{"TargetAbsent", "I eat an apple.", "banana", "I eat an apple."},
                      RevealCase{"EmptyTarget", "I eat an apple.", "", "I eat an apple."},
                      RevealCase{"EmptySentence", "", "apple", ""},
                      RevealCase{"AccentedLetters", "Café au lait.", "Café", "<color=#ff4500>Café</color> au lait."}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ExercisesFaults, EachResultShowsOnlyItsOwnTextsAndTime) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  // Question 2 alone loses its texts. Question 1 is shown first with a comment, so anything left
  // over from it would appear in the second result.
  EditMaster([](GameMaster& master) {
    master.QuestionList[1].Comment = "";
    master.QuestionList[1].Result_Eng = "";
  });
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));
  Engine::StepSeconds(2);
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  EXPECT_NEAR(std::atof(ResultText("Time").c_str()), 2.0, 0.1);
  EXPECT_EQ(ResultText("ExplanationPage/Comment"), Row(1).Comment);

  ASSERT_TRUE(Press(std::string(kResult) + "NextButton"));
  Engine::StepSeconds(0.5);
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  // 0.5 and not 2.5: the clock starts again with each question.
  EXPECT_NEAR(std::atof(ResultText("Time").c_str()), 0.5, 0.1) << ResultText("Time");
  EXPECT_EQ(ResultText("ExplanationPage/Comment"), "");
  EXPECT_EQ(ResultText("ExplanationPage/QuestionCommentary2"), "");
  EXPECT_EQ(ResultText("ExplanationPage/QuestionCommentary"), Row(2).Result_Trans);
}

// What a quick jump from another scene opens: any question of the master data, locked or not.
struct JumpCase {
  int id;
  bool opens;
};

class ExercisesQuickJump : public ExercisesFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ExercisesQuickJump, OpensAQuestionOfTheMasterDataOnce) {
  const auto& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  // With five questions to a level, 20 levels keep ids 1 to 100, so 101 is the first that names
  // none. Id 7 is the second question of the second level, grade 99.
  ASSERT_NO_FATAL_FAILURE(KeepFirstLevels(20));
  Header()->ExerQuickJump = c.id;
  ASSERT_NO_FATAL_FAILURE(EnterFromHome());
  EXPECT_EQ(Header()->ExerQuickJump, 0);
  EXPECT_EQ(IsShown("Canvas/Question"), c.opens);
  EXPECT_EQ(IsShown("Canvas/LevelList"), !c.opens);
  if (c.opens) {
    EXPECT_EQ(Manager()->_question.Id, c.id);
    EXPECT_EQ(TextOf("Canvas/Header/QuestionTitle"), "99級 2問目");
  } else {
    EXPECT_TRUE(base::log::Contains("演習問題がありません: " + std::to_string(c.id)));
  }
  // A question hides the footer, so the way home leads over the list.
  if (c.opens) {
    ASSERT_TRUE(Press("Canvas/Header/ListButton"));
  }
  ASSERT_TRUE(Press("Canvas/Footer/HomeButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  ASSERT_NO_FATAL_FAILURE(EnterFromHome());
  EXPECT_TRUE(IsShown("Canvas/LevelList")) << "the jump is used up";
}

INSTANTIATE_TEST_SUITE_P(Ids, ExercisesQuickJump,
                         ::testing::Values(JumpCase{7, true}, JumpCase{101, false}, JumpCase{-3, false}),
                         [](const auto& param) {
                           // Test names may hold letters, digits and underscores alone, so -3
                           // becomes Minus3.
                           return (param.param.id < 0 ? "Minus" : "") + std::to_string(std::abs(param.param.id));
                         });

}  // namespace
