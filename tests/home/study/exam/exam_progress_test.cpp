/*
 * Checks how a finished run is recorded as played and how that record survives a restart. The save
 * is spread over several frames, so the first test steps them one by one and looks at the stored
 * data and the log in between.
 */
#include <algorithm>
#include <string>

#include "support/exam_fixture.h"
#include "support/saved_unlocks.h"

namespace {

class ExamProgress : public ExamFixture {};

TEST_F(ExamProgress, RunMarksItsLastQuestionPlayedOneKeyPerFrameAndIsFoundAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());
  ASSERT_NO_FATAL_FAILURE(AnswerAll(5));
  const int last = Manager()->_quizNumbers.back();
  EXPECT_EQ(Manager()->_question.Id, last);
  // Five questions were answered, but only the run's last one is added to the list.
  ASSERT_EQ(SVC::PlayerData()->UnlockItemList.size(), 1u);
  EXPECT_EQ(SVC::PlayerData()->UnlockItemList[0].Id, last);
  EXPECT_EQ(LogCount("進行状況のセーブを行います"), 1);
  EXPECT_EQ(LogCount("解放数:1"), 1);

  // The record goes first, then the played list in the next frame, then the rest.
  EXPECT_FALSE(SavedAsPlayed(last));
  engine::Engine::Step();
  EXPECT_TRUE(SavedAsPlayed(last));
  EXPECT_EQ(LogCount("進行状況のセーブが完了しました"), 0);
  engine::Engine::StepFrames(3);
  EXPECT_EQ(LogCount("進行状況のセーブが完了しました"), 1);

  RestartGame();
  ASSERT_NO_FATAL_FAILURE(EnterExam());
  const auto& played = SVC::PlayerData()->UnlockItemList;
  EXPECT_TRUE(std::any_of(played.begin(), played.end(), [last](const auto& item) { return item.Id == last; }));
  EXPECT_EQ(Record().Exp, 1);
  EXPECT_EQ(Header()->_rank->text, "100");
}

TEST_F(ExamProgress, QuestionAlreadyPlayedAddsNothing) {
  // All five questions of exam 1 are already played, so whichever one the run ends on is known:
  // the list stays at 5 and no progress save starts.
  SaveProgress({.played = {1, 2, 3, 4, 5}});
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());
  ASSERT_NO_FATAL_FAILURE(AnswerAll(0));
  EXPECT_EQ(SVC::PlayerData()->UnlockItemList.size(), 5u);
  EXPECT_EQ(LogCount("進行状況のセーブを行います"), 0);
}

}  // namespace
