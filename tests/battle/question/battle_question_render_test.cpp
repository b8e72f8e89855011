/*
 * Draws each kind of battle question twice, first as shown and then after the buzz, and checks
 * that its texts leave enough strokes in the picture. One test body serves all kinds: a KindCase
 * carries the texts, the input kind and the paths that must be visible under the overlay. No match
 * runs; the test sets the manager's state through its test peer and fills both displays itself
 * before it buzzes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/battle_views_fixture.h"
#include "support/desktop_fixture.h"

namespace {

using pixels::StrokesIn;

// One kind of question with what it shows. The field names follow the places on screen, not the
// language: in the translation case english holds the Japanese sentence with the gap and
// translation the English one.
struct KindCase {
  const char* name;
  AnswerInput inputKind;
  bool listening;
  std::string english, translation, target, title;
  // The listening case leaves line empty, which is why its answerTexts do not list Question; an
  // empty text would have no strokes to find.
  std::string instruction, line;
  // Needs at least three entries, as the test indexes 0 to 2. The first is passed to Init a second
  // time after the three choices.
  std::vector<std::string> choices;
  std::vector<std::string> answerTexts;  // under the overlay, each must be drawn
};

class BattleQuestionRender : public RenderedGame<BattleViewsFixture>, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BattleQuestionRender, TheQuestionAndItsInputAreDrawn) {
  const auto& c = GetParam();
  // Set by hand because no match is there to advance the question count or end the waiting time.
  Peer::QuizCount(*manager_) = 1;
  Peer::IsWaitTime(*manager_) = false;
  switcher_->Switch(BattleManager::kQuestionView);
  Display()->Init("e001", c.translation, c.english, c.listening ? "l001" : "e001", 1, c.target, c.listening);
  Display()->SetTitle(c.title);
  Answers()->Init(c.instruction, c.line, c.choices[0], c.choices[1], c.choices[2], c.choices[0], "りんご は apple よ!",
                  c.inputKind);
  // Gives the colouring, which comes a frame after Init, and the loading picture time to settle
  // before the drawing.
  engine::Engine::StepFrames(3);

  const std::string question = std::string(kQuestion);
  const desktop::Picture shown = Draw(std::string("battle-question-") + c.name);
  EXPECT_GT(StrokesIn(shown, question + "Title"), 300);
  EXPECT_GT(StrokesIn(shown, question + "English"), 300);
  EXPECT_GT(StrokesIn(shown, question + "Translation"), 300);
  EXPECT_GT(StrokesIn(shown, question + "AnswerButton/Label"), 300);
  // The mark is hidden for the other kinds, so its text can be checked for listening alone.
  if (c.listening) {
    EXPECT_GT(StrokesIn(shown, question + "ListeningMark/Text"), 300);
  }

  // The buzz opens the overlay whose texts and timer are checked from here on; the earlier picture
  // stays as it was drawn.
  ASSERT_TRUE(Buzz());
  engine::Engine::StepFrames(2);
  const desktop::Picture answering = Draw(std::string("battle-answer-") + c.name);
  const std::string answer = std::string(kAnswer);
  EXPECT_GT(StrokesIn(answering, answer + "Title"), 300);
  EXPECT_GT(StrokesIn(answering, answer + "TimerText"), 50);
  // The gauge is full at the buzz: its fill reaches near the gauge's right end.
  const ui::Rect gauge = ui::RectOf(ui::driver::Find(answer + "Gauge"))->CanvasBounds();
  // Samples one point 12 units inside the gauge's right end at half its height. Just a nearly full
  // gauge has the fill colour there, so the check also fails if the countdown starts too low.
  EXPECT_TRUE(pixels::Near(pixels::AtCanvas(answering, gauge.x + gauge.width - 12, gauge.y + gauge.height / 2),
                           pixels::Of(Answers()->_fillImage->color)));
  // The limit is lower than for the question because some of these labels are very short, such as
  // a single key.
  for (const auto& path : c.answerTexts) EXPECT_GT(StrokesIn(answering, answer + path), 50) << path;
}

// The two choice cases cover both directions of translation; typing and listening share the
// keyboard but differ in the mark and the sentence. The last argument names each test after its
// case, so names must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BattleQuestionRender,
    ::testing::Values(KindCase{"choice",
                               AnswerInput::Choice,
                               false,
                               "He has an ( ) in his hand.",
                               "彼は手にりんごを持っています。",
                               "りんご",
                               "第1問　英訳問題",
                               "英訳問題\n（　　　）に入る英訳を選べ",
                               "He has an ( ) in his hand.",
                               {"apple", "orange", "egg"},
                               {"Question", "Choices/Choice0/Label", "Choices/Choice1/Label", "Choices/Choice2/Label"}},
                      KindCase{"translation",
                               AnswerInput::Choice,
                               false,
                               "彼は手に（　　　）を持っています。",
                               "He has an apple in his hand.",
                               "apple",
                               "第2問　和訳問題",
                               "和訳問題\n（　　　）に入る和訳を選べ",
                               "彼は手に（　　　）を持っています。",
                               {"りんご", "オレンジ", "卵"},
                               {"Question", "Choices/Choice0/Label", "Choices/Choice1/Label", "Choices/Choice2/Label"}},
                      KindCase{"typing",
                               AnswerInput::Typing,
                               false,
                               "He has an ( ) in his hand.",
                               "彼は手にりんごを持っています。",
                               "りんご",
                               "第6問　入力問題",
                               "入力問題\n（　　　）に入る単語を入力せよ",
                               "He has an ( ) in his hand.",
                               {"apple", "orange", "egg"},
                               {"Question", "Typing/Key0/Label", "Typing/Key3/Label", "Typing/Key7/Label",
                                "Typing/ClearButton/Label"}},
                      KindCase{"listening",
                               AnswerInput::Typing,
                               true,
                               "単語を入力せよ",
                               "リスニング問題",
                               "りんご",
                               "第7問　リスニング問題",
                               "リスニング問題\n単語を入力せよ",
                               "",
                               {"apple", "orange", "egg"},
                               {"Typing/Key0/Label", "Typing/Key5/Label"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
