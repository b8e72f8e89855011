/*
 * Exercises the typing answer, where eight keys offer the next right letter among wrong ones and
 * the letters collect in a text box. The tests show a word, buzz, and enter letters by tapping
 * keys or through the keyboard. A wrong letter ends the answer at once, the last right one wins,
 * and right letters before it give time back. The typed text, the effect picture and ansTimer show
 * how far the answer has come.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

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
      // The comparison adds 1 or 0, so the sum below proves that exactly one key offers the right
      // letter.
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
  // ansTimer counts the time used. One second less the two given back would be -1, so it stops at
  // 0.
  EXPECT_EQ(Answers()->ansTimer, 0);
  Engine::Step();
  EXPECT_EQ(TextOf(std::string(kAnswer) + "TimerText"), "7") << "never more than the full 7 s";

  Engine::StepFrames(179);  // three seconds used
  ASSERT_TRUE(PressKey("p"));
  // Three seconds used less two leaves 1.0. The next "p" would take it to -1 and stops at 0, where
  // "l" keeps it.
  EXPECT_NEAR(Answers()->ansTimer, 1.0, 1e-6);
  ASSERT_TRUE(PressKey("p"));
  ASSERT_TRUE(PressKey("l"));
  EXPECT_EQ(Answers()->ansTimer, 0);
  // Builds up two seconds of used time, so a refund on the completing letter would show as a drop.
  Engine::StepFrames(120);
  const double before = Answers()->ansTimer;
  ASSERT_TRUE(PressKey("e"));
  EXPECT_EQ(Answers()->ansTimer, before) << "the completing letter gives nothing back";
  EXPECT_TRUE(EffectPlaying("questrue"));
}

TEST_F(BattleAnswerTyping, AWrongFirstLetterEndsTheAnswerAtOnce) {
  ShowTyping("apple");
  ASSERT_TRUE(Buzz());
  // With false as the second argument, a key showing some other letter than "a" is pressed.
  ASSERT_TRUE(PressKey("a", false));
  EXPECT_TRUE(EffectPlaying("quesfail"));
  Engine::Step();
  EXPECT_EQ(EffectPicture(), "falseimage");
  EXPECT_TRUE(OverlayShown()) << "until the effect ends";
  Engine::StepSeconds(1.1);
  EXPECT_FALSE(OverlayShown());
  EXPECT_TRUE(manager_->IsMissAnswer());
  EXPECT_TRUE(manager_->IsTimer()) << "the question clock resumes for the opponent";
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
  // Clearing must also reset the place in the word: after "ap" the expected letter would otherwise
  // be "l", and no key need show "a".
  ASSERT_TRUE(ui::driver::Press(std::string(kAnswer) + "Typing/ClearButton"));
  EXPECT_EQ(Typed(), "");
  ASSERT_TRUE(PressKey("a"));
  EXPECT_EQ(Typed(), "a");
}

// A lowercase letter that no key shows.
std::string LetterOnNoKey(const std::vector<std::string>& labels) {
  // With eight keys at least eighteen of the 26 letters are free, so the search finds one; the
  // empty result would mean that the labels cover the alphabet.
  for (char c = 'a'; c <= 'z'; ++c)
    if (std::find(labels.begin(), labels.end(), std::string(1, c)) == labels.end()) return std::string(1, c);
  return "";
}

TEST_F(BattleAnswerTyping, ATypedLetterInEitherCaseTapsTheKeyShowingItAndOthersDoNothing) {
  ShowTyping("apple");
  ASSERT_TRUE(Buzz());
  ui::driver::Key("A");  // every key shows a lowercase letter
  EXPECT_EQ(Typed(), "a");
  ui::driver::Key("p");
  EXPECT_EQ(Typed(), "ap");
  // Read after "ap" was typed, since the labels at that point decide which keyboard letters are
  // ignored.
  const std::string unshown = LetterOnNoKey(KeyLabels());
  ASSERT_FALSE(unshown.empty());
  ui::driver::Key(unshown);
  ui::driver::Key("1");
  EXPECT_EQ(Typed(), "ap");
  Engine::Step();
  // An ignored letter must not count as a wrong answer either, so no effect may have started.
  EXPECT_EQ(Effects(), 0);
  for (const char* letter : {"P", "l", "E"}) ui::driver::Key(letter);
  EXPECT_EQ(Typed(), "apple");
  Engine::Step();
  EXPECT_EQ(EffectPicture(), "trueimage");
}

TEST_F(BattleAnswerTyping, TypedLettersCountOnlyWhileTheKeysAreShown) {
  ShowTyping("apple");
  ui::driver::Key("a");  // before the buzz
  ASSERT_TRUE(Buzz());
  EXPECT_EQ(Typed(), "");
  std::string wrong;
  // Takes the last label other than "a"; it must be a letter on a key, because unshown letters are
  // ignored and would not end the answer.
  for (const auto& label : KeyLabels())
    if (label != "a") wrong = label;
  ui::driver::Key(wrong);
  EXPECT_EQ(Typed(), wrong);
  Engine::Step();
  EXPECT_EQ(EffectPicture(), "falseimage");
  Engine::StepSeconds(1.1);
  ASSERT_FALSE(OverlayShown());
  ui::driver::Key("a");
  // The box keeps the wrong letter after the overlay closes, so an accepted "a" would show up
  // behind it.
  EXPECT_EQ(Typed(), wrong) << "the hidden keys take nothing";
}

TEST_F(BattleAnswerTyping, AnEmptyAnswerTakesNoLetters) {
  ShowTyping("apple");  // deals letters onto the keys, which the next question keeps
  ShowTyping("");
  ASSERT_EQ(KeyLabels().size(), 8u);
  ASSERT_NE(KeyLabels()[0], "");
  ASSERT_TRUE(Buzz());
  // The results of the presses are not checked; what counts is that none of the eight keys adds
  // text or starts an effect.
  for (int key = 0; key < 8; ++key) ui::driver::Press(std::string(kAnswer) + "Typing/Key" + std::to_string(key));
  EXPECT_EQ(Typed(), "");
  Engine::Step();
  EXPECT_EQ(Effects(), 0);
  EXPECT_TRUE(OverlayShown()) << "only the countdown ends it";
}

}  // namespace
