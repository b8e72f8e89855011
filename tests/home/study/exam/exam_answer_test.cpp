#include <string>

#include "support/exam_fixture.h"

namespace {

using ui::driver::Press;

class ExamAnswer : public ExamFixture {
 protected:
  static std::string ChoicePath(int choice) {
    return std::string(kQuestion) + "Choices/Choice" + std::to_string(choice);
  }
  // The English sentence of question `k` of the run.
  static std::string SentenceOf(int k) {
    return Master()
        .ExamList.at(static_cast<size_t>(Manager()->_quizNumbers.at(static_cast<size_t>(k)) - 1))
        .Question_Eng;
  }
};

TEST_F(ExamAnswer, OneAnswerPerShownQuestionHoweverFastTheTaps) {
  SaveProgress({.stamina = 3});
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());

  // Two fingers on two choices before the next frame: the second tap reaches a choice of
  // question 2, which is not on screen yet.
  const int right = ChoiceShowing(true);
  ASSERT_TRUE(Press(ChoicePath(right)));
  ASSERT_TRUE(Press(ChoicePath(right % 3 + 1)));
  ASSERT_EQ(Answers(), 1);
  EXPECT_TRUE(Manager()->_quizIsCorrect[0]);
  EXPECT_EQ(Manager()->_quizPick, 1);
  EXPECT_EQ(Text(std::string(kQuestion) + "English"), SentenceOf(1));

  // Once question 2 has been drawn, a tap answers it, and once only.
  engine::Engine::Step();
  EXPECT_EQ(Text(std::string(kQuestion) + "English"), SentenceOf(1));
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  EXPECT_EQ(Answers(), 2);

  // A question that a time-out brought is drawn in that frame and takes the next tap.
  engine::Engine::StepFrames(900);
  ASSERT_EQ(Answers(), 3);
  EXPECT_EQ(Text(std::string(kQuestion) + "English"), SentenceOf(3));
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  EXPECT_EQ(Answers(), 4);

  engine::Engine::Step();
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  EXPECT_EQ(Text(std::string(kResult) + "Marks"), "○\n○\n×\n○\n○\n");
  EXPECT_EQ(Text(std::string(kResult) + "Score"), "80点");
}

}  // namespace
