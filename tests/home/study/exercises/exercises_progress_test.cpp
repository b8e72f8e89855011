/*
 * Checks what is remembered of answered exercises: the saved progress, which a restart must find
 * again, and the header's count of results, which brings an interstitial after five. The save is
 * spread over frames, so the test follows it by its log messages and steps until the last one. Old
 * messages would satisfy the same checks, so the log is cleared right before the action under
 * test.
 */
#include <gtest/gtest.h>

#include "base/log/log.h"
#include "platform/ads/network.h"
#include "support/exercises_fixture.h"
#include "support/saved_unlocks.h"
#include "support/sent_events.h"

namespace {

using ExercisesProgress = ExercisesFixture;

TEST_F(ExercisesProgress, IsSavedOneKeyPerFrameAndFoundAgainAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));
  ASSERT_TRUE(Press("Canvas/Question/AnswerButton"));
  base::log::Clear();
  // Even a wrong answer marks the exercise as played.
  ASSERT_TRUE(Press("Canvas/Answer/Panel/Choice" + std::to_string(ChoiceShowing(false))));

  EXPECT_TRUE(IsPlayed(1));
  EXPECT_TRUE(base::log::Contains("進行状況のセーブを行います"));
  EXPECT_TRUE(base::log::Contains("解放数:1"));
  // The record is written first; the played list follows in a later frame.
  EXPECT_FALSE(SavedAsPlayed(1));
  int frames = 0;
  // The cap of 10 frames keeps the loop from running forever if the message never comes.
  while (!base::log::Contains("進行状況のセーブが完了しました") && frames < 10) {
    Engine::Step();
    ++frames;
  }
  EXPECT_GE(frames, 3) << "four keys, one per frame";
  EXPECT_TRUE(SavedAsPlayed(1));

  // A second result of the played question records and saves nothing more.
  Engine::StepSeconds(1.5);
  ASSERT_TRUE(Press(std::string(kResult) + "RetryButton"));
  platform::ads::Network::CloseVideo();
  Deliver();
  Deliver();
  base::log::Clear();
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  EXPECT_FALSE(base::log::Contains("進行状況のセーブを行います"));
  EXPECT_EQ(SVC::PlayerData()->UnlockItemList.size(), 1u);

  RestartGame();
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_TRUE(Press(std::string(kLevels) + "Level100"));
  EXPECT_EQ(TextOf("Canvas/QuestionList/RecommendButton"), "続きから\n演習2");
  // Playing exercise 1 opens the next one and no more.
  EXPECT_TRUE(Find(std::string(kQuestions) + "Exercise2")->GetComponent<ui::Button>()->interactable);
  EXPECT_FALSE(Find(std::string(kQuestions) + "Exercise3")->GetComponent<ui::Button>()->interactable);
  EXPECT_EQ(Header()->ExercisesCount, 0) << "the counter lives only as long as the run";
}

// The header counts every result shown; its interstitial comes at the scene load after the fifth.
TEST_F(ExercisesProgress, EveryFifthResultBringsAnInterstitialAtTheNextSceneLoad) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));
  // The same question is answered wrongly four times; repeats count here although they save
  // nothing new.
  for (int result = 1; result <= 4; ++result) {
    ASSERT_NO_FATAL_FAILURE(Answer(false));
    EXPECT_EQ(Header()->ExercisesCount, result);
    ASSERT_TRUE(Press(std::string(kResult) + "RetryButton"));
    platform::ads::Network::CloseVideo();
    Deliver();
    Deliver();
  }
  ASSERT_TRUE(Press("Canvas/Header/ListButton"));
  ASSERT_TRUE(Press("Canvas/Footer/HomeButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  EXPECT_EQ(EventCount("Interstitial", "Exercises"), 0) << "four results bring none";
  // The count survives the change of scene, which lets results from two visits add up to five.
  EXPECT_EQ(Header()->ExercisesCount, 4);

  ASSERT_NO_FATAL_FAILURE(EnterFromHome());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 2));
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  EXPECT_EQ(Header()->ExercisesCount, 5);
  ASSERT_TRUE(Press(std::string(kResult) + "ListButton"));
  ASSERT_TRUE(Press("Canvas/Footer/HomeButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  EXPECT_EQ(EventCount("Interstitial", "Exercises"), 1);
  // The interstitial resets the count, so counting starts again from 0.
  EXPECT_EQ(Header()->ExercisesCount, 0);
}

}  // namespace
