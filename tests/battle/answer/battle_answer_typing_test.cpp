#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "support/battle_views_fixture.h"
#include "support/playing_sounds.h"

using engine::Engine;
using ui::driver::TextOf;

namespace {

class BattleAnswerTyping : public BattleViewsFixture {
 protected:
  static std::string Typed() { return TextOf(std::string(kAnswer) + "Typing/TypedBox/Typed"); }
};

TEST_F(BattleAnswerTyping, TheRightKeyShowsTheLetterAsWrittenAndTheOthersDistinctLowercaseLetters) {
  ShowTyping("NeW");
  ASSERT_TRUE(Buzz());
  for (const std::string letter : {"N", "e", "W"}) {
    SCOPED_TRACE(letter);
    const auto labels = KeyLabels();
    ASSERT_EQ(labels.size(), 8u);
    EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), 8u) << "distinct letters";
    int showing = 0;
    for (const auto& label : labels) {
      showing += label == letter;
      if (label != letter) {
        EXPECT_TRUE(label.size() == 1 && std::islower(static_cast<unsigned char>(label[0]))) << label;
      }
    }
    EXPECT_EQ(showing, 1);
    ASSERT_TRUE(PressKey(letter));
  }
  EXPECT_EQ(Typed(), "NeW");
  Engine::Step();
  EXPECT_EQ(EffectPicture(), "trueimage");
}

TEST_F(BattleAnswerTyping, EveryLetterBeforeTheLastGivesTwoSecondsBackNeverMoreThanTheTimeUsed) {
  ShowTyping("apple");
  ASSERT_TRUE(Buzz());
  Engine::StepFrames(59);  // one second used
  ASSERT_TRUE(PressKey("a"));
  EXPECT_EQ(Answers()->ansTimer, 0);
  Engine::Step();
  EXPECT_EQ(TextOf(std::string(kAnswer) + "TimerText"), "7") << "never more than the full 7 s";

  Engine::StepFrames(179);  // three seconds used
  ASSERT_TRUE(PressKey("p"));
  EXPECT_NEAR(Answers()->ansTimer, 1.0, 1e-6);
  ASSERT_TRUE(PressKey("p"));
  ASSERT_TRUE(PressKey("l"));
  EXPECT_EQ(Answers()->ansTimer, 0);
  Engine::StepFrames(120);
  const double before = Answers()->ansTimer;
  ASSERT_TRUE(PressKey("e"));
  EXPECT_EQ(Answers()->ansTimer, before) << "the completing letter gives nothing back";
  EXPECT_TRUE(EffectPlaying("questrue"));
}

TEST_F(BattleAnswerTyping, AWrongFirstLetterEndsTheAnswerAtOnce) {
  ShowTyping("apple");
  ASSERT_TRUE(Buzz());
  ASSERT_TRUE(PressKey("a", false));
  EXPECT_TRUE(EffectPlaying("quesfail"));
  Engine::Step();
  EXPECT_EQ(EffectPicture(), "falseimage");
  EXPECT_TRUE(OverlayShown()) << "until the effect ends";
  Engine::StepSeconds(1.1);
  EXPECT_FALSE(OverlayShown());
  EXPECT_TRUE(manager_->IsMissAnswer);
  EXPECT_TRUE(manager_->IsTimer) << "the question clock resumes for the opponent";
  EXPECT_FALSE(BuzzInteractable());
  EXPECT_FALSE(Buzz()) << "no second buzz on this question";
  ShowTyping("egg");
  EXPECT_TRUE(BuzzInteractable()) << "the next question takes a buzz again";
}

TEST_F(BattleAnswerTyping, ClearingEmptiesTheTextAndOffersTheFirstLetterAgain) {
  ShowTyping("apple");
  ASSERT_TRUE(Buzz());
  ASSERT_TRUE(PressKey("a"));
  ASSERT_TRUE(PressKey("p"));
  EXPECT_EQ(Typed(), "ap");
  ASSERT_TRUE(ui::driver::Press(std::string(kAnswer) + "Typing/ClearButton"));
  EXPECT_EQ(Typed(), "");
  ASSERT_TRUE(PressKey("a"));
  EXPECT_EQ(Typed(), "a");
}

TEST_F(BattleAnswerTyping, AnEmptyAnswerTakesNoLetters) {
  ShowTyping("apple");  // deals letters onto the keys, which the next question keeps
  ShowTyping("");
  ASSERT_EQ(KeyLabels().size(), 8u);
  ASSERT_NE(KeyLabels()[0], "");
  ASSERT_TRUE(Buzz());
  for (int key = 0; key < 8; ++key) ui::driver::Press(std::string(kAnswer) + "Typing/Key" + std::to_string(key));
  EXPECT_EQ(Typed(), "");
  Engine::Step();
  EXPECT_EQ(Effects(), 0);
  EXPECT_TRUE(OverlayShown()) << "only the countdown ends it";
}

}  // namespace
