/*
 * Follows a battle answer from the shown question through the buzz to its result, for shuffled
 * choices, for running out of time and for word ordering. The tests show a question, buzz to open
 * the overlay, then pick an answer, let the frames run out or hand over a verdict. They read the
 * result from the effect picture, the overlay and the manager's clock and miss flag.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/battle_views_fixture.h"
#include "support/playing_sounds.h"

using engine::Engine;
using ui::driver::IsShown;
using ui::driver::TextOf;

namespace {

using BattleAnswerChoice = BattleViewsFixture;

TEST_F(BattleAnswerChoice, TheChoicesAreShuffledIntoTheButtonsAndTheRightOneWins) {
  std::set<std::string> firsts;
  // With evenly likely orders, one given text stays out of first place in all twelve rounds with a
  // chance of (2/3)^12, about 0.8%.
  for (int round = 0; round < 12; ++round) {
    ShowChoices();
    const auto& answers = Answers()->answers;
    // A multiset ignores the order but counts copies, so a text dealt twice in place of another
    // fails here.
    ASSERT_EQ(std::multiset<std::string>(answers.begin(), answers.end()),
              (std::multiset<std::string>{"apple", "orange", "egg"}));
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(TextOf(std::string(kAnswer) + "Choices/Choice" + std::to_string(k)), answers[static_cast<size_t>(k)]);
    firsts.insert(answers[0]);
  }
  EXPECT_EQ(firsts.size(), 3u) << "every text comes first in some order";

  ASSERT_TRUE(Buzz());
  EXPECT_TRUE(IsShown(std::string(kAnswer) + "Choices"));
  EXPECT_FALSE(IsShown(std::string(kAnswer) + "Typing"));
  EXPECT_FALSE(IsShown(std::string(kAnswer) + "Block"));
  ASSERT_TRUE(PressChoice(ChoiceShowing(true)));
  EXPECT_TRUE(EffectPlaying("questrue"));
  Engine::Step();
  EXPECT_EQ(EffectPicture(), "trueimage");
  // The overlay stays open while the effect shows; 1.1 seconds takes the test past its end.
  Engine::StepSeconds(1.1);
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(manager_->IsTimer()) << "the question clock stays paused after a right answer";
  EXPECT_FALSE(manager_->IsMissAnswer());
  EXPECT_FALSE(BuzzInteractable());
}

TEST_F(BattleAnswerChoice, TwoEqualEntriesAreBothRight) {
  for (int pick = 0; pick < 3; ++pick) {
    SCOPED_TRACE(pick);
    ShowQuestion(AnswerInput::Choice, "apple", "apple", "egg", "apple");
    // Each pass shuffles again, so whether this button is right must be read from the dealt texts.
    // Two of the three buttons hold "apple", and either must win.
    const bool right = Answers()->answers[static_cast<size_t>(pick)] == "apple";
    ASSERT_TRUE(Buzz());
    ASSERT_TRUE(PressChoice(pick));
    Engine::Step();
    EXPECT_EQ(EffectPicture(), right ? "trueimage" : "falseimage");
    Engine::StepSeconds(1.1);
    EXPECT_EQ(manager_->IsMissAnswer(), !right);
  }
}

// An input kind with its time limit. The frame count and the text at the buzz describe the same
// span at 60 frames a second: 300 frames are "5".
struct LimitCase {
  const char* name;
  AnswerInput kind;
  int frames;  // from the buzz to the time out
  const char* shownAtBuzz;
};

class BattleAnswerCountdown : public BattleViewsFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(BattleAnswerCountdown, TimesOutAtTheLimitWithoutAnEffect) {
  const auto& c = GetParam();
  const bool ordering = c.kind == AnswerInput::Ordering;
  // A word-ordering question takes its words as one comma-separated text, while its answer is the
  // finished sentence with spaces.
  ShowQuestion(c.kind, ordering ? "He,has,an,apple" : "apple", "orange", "egg", ordering ? "He has an apple" : "apple");
  ASSERT_TRUE(Buzz());
  EXPECT_EQ(TextOf(std::string(kAnswer) + "TimerText"), c.shownAtBuzz);
  EXPECT_FALSE(manager_->IsTimer()) << "the buzz pauses the question clock";

  Engine::StepFrames(c.frames / 2);
  EXPECT_NEAR(Answers()->_fillImage->fillAmount, 0.5, 0.01);
  // Stops one frame before the limit: for 300 frames, 150 and then 149 make 299. The overlay must
  // still be open here, so that the single step below is the one that closes it.
  Engine::StepFrames(c.frames - c.frames / 2 - 1);
  EXPECT_TRUE(OverlayShown());
  EXPECT_FALSE(EffectPlaying("quesfail"));
  Engine::Step();
  EXPECT_FALSE(OverlayShown());
  EXPECT_TRUE(EffectPlaying("quesfail"));
  EXPECT_EQ(TextOf(std::string(kAnswer) + "TimerText"), "0");
  EXPECT_EQ(Answers()->_fillImage->fillAmount, 0);
  EXPECT_TRUE(manager_->IsMissAnswer());
  EXPECT_TRUE(manager_->IsTimer()) << "the question clock runs on for the opponent";
  EXPECT_FALSE(BuzzInteractable());
  // An effect could also start a little after the overlay closes, so a few more frames pass before
  // counting.
  Engine::StepFrames(3);
  EXPECT_EQ(Effects(), 0) << "a time out shows no effect";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BattleAnswerCountdown,
                         ::testing::Values(LimitCase{"Choice", AnswerInput::Choice, 300, "5"},
                                           LimitCase{"Typing", AnswerInput::Typing, 420, "7"},
                                           LimitCase{"Ordering", AnswerInput::Ordering, 900, "15"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BattleAnswerChoice, AWordOrderingQuestionHandsItsWordsToTheBoardWhenTheOverlayOpens) {
  ShowQuestion(AnswerInput::Ordering, "He,has,an,apple,", "orange", "egg", "He has an apple");
  EXPECT_EQ(Answers()->_blockWardsList, (std::vector<std::string>{"He", "has", "an", "apple", ""}))
      << "a trailing comma leaves an empty last word";
  // The pending action is what hands the words over; it must be set now and used up by the buzz.
  ASSERT_TRUE(switcher_->_viewAction);

  // The board's verdict ends the answer like any other.
  ASSERT_TRUE(Buzz());
  EXPECT_TRUE(IsShown(std::string(kAnswer) + "Block"));
  EXPECT_FALSE(IsShown(std::string(kAnswer) + "Choices"));
  EXPECT_FALSE(switcher_->_viewAction) << "run once as the overlay opened";
  // Gives the board's verdict directly, so no tiles need to be dragged for this test.
  Answers()->BlockTrue(false);
  Engine::Step();
  EXPECT_EQ(EffectPicture(), "falseimage");
}

}  // namespace
