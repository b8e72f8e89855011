/*
 * Steps through exam questions by frames and checks exactly when the two warnings and the time-out
 * come. A frame counts as 1/60 s, so a limit of 15 s ends at frame 900. The parameterised test
 * covers one question for each limit, with and without a boost; the other test plays a whole run
 * and lets three of its questions time out. Both open an exam's popup first and then start the run
 * from it.
 */
#include <string>
#include <vector>

#include "support/exam_fixture.h"
#include "support/playing_sounds.h"

namespace {

struct LimitCase {
  const char* name;
  int exam;
  bool boost;
  float limit;
  // The first warning comes with 10 s left: for a 15 s limit that is (15 - 10) * 60 = 300. A limit
  // of 10 s or less is there from the start, so the value is 1, the first frame.
  int firstWarning;  // frames into the question
  // The second comes with 5.2 s left: (15 - 5.2) * 60 = 588.
  int secondWarning;
  int timeOut;
};

class ExamStopwatch : public ExamFixture, public ::testing::WithParamInterface<LimitCase> {
 protected:
  int Triggers() const {
    int count = 0;
    for (const auto& trigger : Manager()->_TimerAnim->TriggerHistory())
      if (trigger == "IsPlay") ++count;
    return count;
  }
  // Steps to `frame` frames into the current question (from `at`).
  static void StepTo(int& at, int frame) {
    // The count is relative, so frame must not lie before at; an equal frame steps nothing.
    engine::Engine::StepFrames(frame - at);
    at = frame;
  }
};

TEST_P(ExamStopwatch, WarnsTwiceAndTimesOutAtTheFramesOfTheLimit) {
  const auto& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(LoadMaster());
  GrowExamList(60);
  SaveProgress({.coin = 1});
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(c.exam));
  if (c.boost) {
    ASSERT_TRUE(ui::driver::Press(std::string(kComfirm) + "BoostButton"));
    ASSERT_TRUE(ui::driver::Press(std::string(kComfirm) + "BoostMenu/PaperBoostButton"));
  }
  // Triggers reads the whole history, so it is emptied just before the run and counts the two
  // warnings alone.
  Manager()->_TimerAnim->ClearTriggerHistory();
  ASSERT_TRUE(StartRun());
  ASSERT_FLOAT_EQ(Manager()->ExamLimitTime, c.limit);

  int at = 1;  // StartRun stepped the first frame
  // A warning on frame 1 leaves no earlier frame to look at.
  if (c.firstWarning > 1) {
    StepTo(at, c.firstWarning - 1);
    EXPECT_EQ(Manager()->TimeCountEffectFlag, 0);
    EXPECT_EQ(PlayingMusic(), "");
  }
  StepTo(at, c.firstWarning);
  // With a 5 s limit both warnings fall on frame 1 and the flag is already 2 here.
  EXPECT_GE(Manager()->TimeCountEffectFlag, 1);
  EXPECT_EQ(PlayingMusic(), c.secondWarning == c.firstWarning ? "exam_timerhigh" : "exam_timer");

  if (c.secondWarning > c.firstWarning) {
    StepTo(at, c.secondWarning - 1);
    EXPECT_EQ(Manager()->TimeCountEffectFlag, 1);
    StepTo(at, c.secondWarning);
  }
  EXPECT_EQ(Manager()->TimeCountEffectFlag, 2);
  EXPECT_EQ(PlayingMusic(), "exam_timerhigh");
  EXPECT_EQ(Triggers(), 2);

  StepTo(at, c.timeOut - 1);
  EXPECT_EQ(Answers(), 0);
  EXPECT_EQ(Text(std::string(kQuestion) + "Timer/Text").substr(0, 3), "00.") << "under a second left";
  StepTo(at, c.timeOut);
  ASSERT_EQ(Answers(), 1);
  EXPECT_FALSE(Manager()->_quizIsCorrect[0]) << "a time-out is a wrong answer";
  EXPECT_EQ(Manager()->_quizPick, 1);
  EXPECT_TRUE(EffectPlaying("quesfail"));
  EXPECT_EQ(Manager()->TimeCountEffectFlag, 0);
  EXPECT_EQ(Manager()->_examTimer, 0) << "the next question starts with the full limit";
  EXPECT_EQ(PlayingMusic(), "") << "the warning music stops";
}

INSTANTIATE_TEST_SUITE_P(Limits, ExamStopwatch,
                         ::testing::Values(LimitCase{"Grade100Takes15s", 1, false, 15, 300, 588, 900},
                                           LimitCase{"Grade91Takes15s", 10, false, 15, 300, 588, 900},
                                           LimitCase{"Grade90Takes10s", 11, false, 10, 1, 288, 600},
                                           LimitCase{"Grade51Takes10s", 50, false, 10, 1, 288, 600},
                                           LimitCase{"Grade50Takes5s", 51, false, 5, 1, 1, 300},
                                           LimitCase{"BoostedGrade100Takes25s", 1, true, 25, 900, 1188, 1500},
                                           LimitCase{"BoostedGrade90Takes20s", 11, true, 20, 600, 888, 1200}),
                         [](const auto& param) { return std::string(param.param.name); });

class ExamStopwatchRun : public ExamFixture {};

TEST_F(ExamStopwatchRun, ShowsTheTimeLeftAndEveryTimedOutQuestionCountsWrong) {
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());
  // With the frame StartRun stepped this makes 20 frames, 0.333 s: 15 - 0.333 = 14.666, cut to
  // 14.66 and not rounded.
  engine::Engine::StepFrames(19);
  EXPECT_EQ(Text(std::string(kQuestion) + "Timer/Text"), "14.66");

  // A time-out on question 3 opens question 4 with the full limit.
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  engine::Engine::Step();
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  engine::Engine::StepFrames(900);
  ASSERT_EQ(Answers(), 3);
  EXPECT_FALSE(Manager()->_quizIsCorrect[2]);
  EXPECT_EQ(Manager()->_quizPick, 3);
  engine::Engine::Step();
  EXPECT_EQ(Text(std::string(kQuestion) + "Timer/Text"), "14.98");

  // Time-outs on questions 4 and 5 end the run with the result of a failure.
  engine::Engine::StepFrames(1800);
  EXPECT_FALSE(Manager()->IsTimer);
  EXPECT_TRUE(ui::driver::IsShown(std::string(kResult)));
  EXPECT_EQ(Text(std::string(kResult) + "Marks"), "○\n○\n×\n×\n×\n");
  // Two right answers out of five at 20 points each.
  EXPECT_EQ(Text(std::string(kResult) + "Score"), "40点");
  EXPECT_EQ(Text(std::string(kResult) + "Judge"), "不合格");
}

}  // namespace
