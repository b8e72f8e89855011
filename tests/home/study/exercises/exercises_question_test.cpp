/*
 * Follows an exercise question from its opening through the reveal, the choices, the verdict and
 * the two explanation pages, and back to the question. The reveal is timed against the length of
 * the question's voice clip, so its checks are placed by fractions of that length. Choices are
 * shuffled, so a test that needs a right or a wrong one asks ChoiceShowing for its button. Sounds
 * are compared as the whole list a press started, which also catches an extra click. The last test
 * calls the text functions directly and needs no scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "frame/sound/sound_manager.h"
#include "study/exercises/practice_text.h"
#include "study/exercises/question_image_control.h"
#include "support/exercises_fixture.h"
#include "support/playing_sounds.h"

namespace {

using ExercisesQuestion = ExercisesFixture;

// Gives the file name of the image's texture, or an empty string if a link of the chain is
// missing, so a comparison fails with a readable message and not with a null access.
std::string TextureFile(const engine::Ref<ui::Image>& image) {
  if (!image || !image->sprite || !image->sprite->texture) return "";
  return image->sprite->texture->file.filename().string();
}

TEST_F(ExercisesQuestion, RevealsTheSentenceWithItsVoiceThenHighlightsTheTargetWord) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));
  const auto& row = Row(1);
  EXPECT_TRUE(IsShown("Canvas/Header"));
  EXPECT_FALSE(IsShown("Canvas/Footer"));
  EXPECT_FALSE(Header()->_headerObj->ActiveSelf()) << "the persistent header gives way to the question";
  EXPECT_EQ(TextOf("Canvas/Question/Japanese"), row.Question_Trans);
  EXPECT_TRUE(EffectPlaying(row.SoundPath));
  EXPECT_TRUE(IsShown("Canvas/Question/ImageFrame")) << "the picture has loaded";
  EXPECT_EQ(TextureFile(Manager()->questionImageC->_quesIamge), row.ImagePath + ".png");

  const std::string english = TextOf("Canvas/Question/English");
  // rfind from position 0 tests the beginning alone: the text must open with the black tag and the
  // sentence's first letter.
  EXPECT_EQ(english.rfind("<color=#000000>" + row.Question_Eng.substr(0, 1), 0), 0u) << english;
  EXPECT_NE(english.find("</color><color=#d3d3d3>"), std::string::npos) << english;

  const float voice = SoundManager::Instance()->SEInterval(row.SoundPath);
  ASSERT_GT(voice, 0.0f);
  // For a voice of 2 s the reveal lasts 1.3 s: this looks at 1.1 s, when grey letters remain, and
  // the next step at 1.4 s, when it is done.
  Engine::StepSeconds(voice * 0.65 - 0.2);
  EXPECT_NE(TextOf("Canvas/Question/English").find("<color=#d3d3d3>"), std::string::npos)
      << "still revealing shortly before 0.65 of the voice";
  Engine::StepSeconds(0.3);
  EXPECT_EQ(TextOf("Canvas/Question/English"), Highlighted(row));

  EXPECT_EQ(EffectsOfPress("Canvas/Question/ReplayButton"), std::vector<std::string>{row.SoundPath})
      << "the voice alone, without a click";
  EXPECT_TRUE(EffectPlaying(row.SoundPath));
}

TEST_F(ExercisesQuestion, EveryWayIntoAQuestionPlaysItsVoiceWithoutAClick) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_TRUE(Press(std::string(kLevels) + "Level100"));
  Engine::Step();
  const auto voice = [](int id) { return std::vector<std::string>{Row(id).SoundPath}; };
  EXPECT_EQ(EffectsOfPress(std::string(kQuestions) + "Exercise1"), voice(1));
  Engine::Step();
  ASSERT_TRUE(Press("Canvas/Question/AnswerButton"));
  Engine::Step();
  EXPECT_EQ(EffectsOfPress("Canvas/Answer/Panel/BackButton"), std::vector<std::string>{"buttontap"});
  Engine::Step();
  ASSERT_TRUE(Press("Canvas/Question/AnswerButton"));
  Engine::Step();
  ASSERT_TRUE(Press("Canvas/Answer/Panel/Choice" + std::to_string(ChoiceShowing(true))));
  Engine::StepSeconds(1.5);  // the answer animation has closed
  EXPECT_EQ(EffectsOfPress("Canvas/Result/QuestionButton"), std::vector<std::string>{"buttontap"})
      << "the answered question comes back silent";
  Engine::Step();
  ASSERT_TRUE(Press("Canvas/Question/ResultButton"));
  Engine::Step();
  EXPECT_EQ(EffectsOfPress("Canvas/Result/NextButton"), voice(2));
}

TEST_F(ExercisesQuestion, TheRevealOfALongSentenceKeepsToItsVoicesRealLength) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  const auto& rows = Master().QuestionList;
  const auto voice = [](const QuestionEntity& row) { return SoundManager::Instance()->SEInterval(row.SoundPath); };
  // Picks the row with the longest voice. Dereferencing the iterator needs a list that is not
  // empty, and with equal lengths the first row wins.
  const auto& row =
      *std::max_element(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return voice(a) < voice(b); });
  const double reveal = voice(row) * 0.65;
  ASSERT_GT(voice(row), 3.0) << "the content has a long sentence";
  Manager()->SetQuestionNumber(row.Id);

  // Counts the characters already black: the position of the closing tag less the length of the
  // opening one. Without a closing tag the whole text counts.
  const auto black = [] {
    const std::string english = TextOf("Canvas/Question/English");
    const auto end = english.find("</color>");
    return end == std::string::npos ? english.size() : end - std::string("<color=#000000>").size();
  };
  // A double here keeps the quotient below from being an integer division, which would give 0
  // until the whole sentence was black.
  const double length = static_cast<double>(row.Question_Eng.size());
  Engine::StepSeconds(reveal / 2);
  EXPECT_NEAR(black() / length, 0.5, 0.1) << TextOf("Canvas/Question/English");
  Engine::StepSeconds(reveal / 2 - 0.2);
  EXPECT_NE(TextOf("Canvas/Question/English").find("<color=#d3d3d3>"), std::string::npos)
      << "still revealing shortly before 0.65 of the voice";
  Engine::StepSeconds(0.3);
  EXPECT_EQ(TextOf("Canvas/Question/English"), practice::HighlightTarget(row.Question_Eng, row.QuestionTarget));
}

TEST_F(ExercisesQuestion, ChoicesShowOverTheQuestionInAShuffledOrder) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));
  ASSERT_TRUE(Press("Canvas/Question/AnswerButton"));
  EXPECT_TRUE(IsShown("Canvas/Answer"));
  EXPECT_TRUE(IsShown("Canvas/Question")) << "the choices lie over the question";
  EXPECT_EQ(TextOf("Canvas/Answer/Panel/Instruction"), "3択問題\n（　　　）に入る和訳を選べ");
  EXPECT_EQ(TextOf("Canvas/Answer/Panel/Translation"), Row(1).Question_Trans);

  std::vector<std::string> shown;
  for (int k = 1; k <= 3; ++k) shown.push_back(TextOf("Canvas/Answer/Panel/Choice" + std::to_string(k)));
  // Button k must show entry k - 1 of the shuffled answers, or a press would be judged as another
  // choice.
  EXPECT_EQ(shown, Manager()->answerC->answers);
  std::vector<std::string> expected{Row(1).Answer1, Row(1).Answer2, Row(1).Answer3};
  // Both lists are sorted, so the check asks for the same three texts in whatever order they were
  // shown.
  std::sort(shown.begin(), shown.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);

  ASSERT_TRUE(Press("Canvas/Answer/Panel/BackButton"));
  EXPECT_FALSE(IsShown("Canvas/Answer"));
  EXPECT_TRUE(IsShown("Canvas/Question"));
}

// One verdict and what has to go with it: its mark, sound and message. The suite runs the same
// walk once for a right and once for a wrong choice.
struct JudgementCase {
  bool right;
  const char* mark;     // texture of the judgement mark
  const char* effect;   // effect clip
  const char* message;  // text of the answer animation
};

class ExercisesResult : public ExercisesFixture, public ::testing::WithParamInterface<JudgementCase> {};

TEST_P(ExercisesResult, JudgesEveryChoiceExplainsItAndShowsTheAnswerTime) {
  const auto& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  ASSERT_NO_FATAL_FAILURE(OpenFromLists(100, 1));
  const auto& row = Row(1);
  // These 3 s are the answer time expected below; the single frame stepped before the choice stays
  // within its 0.1 s tolerance.
  Engine::StepSeconds(3);
  EXPECT_EQ(EffectsOfPress("Canvas/Question/AnswerButton"), std::vector<std::string>{"buttontap"});
  Engine::Step();  // the choices are on screen
  EXPECT_EQ(EffectsOfPress("Canvas/Answer/Panel/Choice" + std::to_string(ChoiceShowing(c.right))),
            std::vector<std::string>{c.effect})
      << "the verdict alone, without a click";
  ASSERT_TRUE(IsShown("Canvas/Result"));
  EXPECT_TRUE(Header()->_headerObj->ActiveSelf()) << "the persistent header is back";
  EXPECT_TRUE(EffectPlaying(c.effect));
  EXPECT_EQ(Header()->ExercisesCount, 1);

  const double seconds = std::atof(ResultText("Time").c_str());
  EXPECT_NEAR(seconds, 3.0, 0.1) << ResultText("Time");

  // Each position's mark follows the right answer, its explanation follows its choice.
  const auto& answers = Manager()->answerC->answers;
  for (int k = 0; k < 3; ++k) {
    const std::string letter(1, static_cast<char>('A' + k));
    const bool isTrue = answers[static_cast<size_t>(k)] == row.TrueAnswer;
    EXPECT_EQ(ResultText("SelectPage/Judge" + letter),
              std::string(isTrue ? "<color=#ff4500>○</color>" : "× ") + " " + letter);
    // k is the position on screen and n the place of the same text in the row. If the shuffle put
    // Answer3 first, letter A finds n = 2 and must show the third explanation.
    int n = 0;
    while (n < 3 && ExercisesManager::GetAnswer(row, n) != answers[static_cast<size_t>(k)]) ++n;
    // n stays 3 if no answer of the row matches, so the assert comes before n is used as an index.
    ASSERT_LT(n, 3);
    EXPECT_EQ(ResultText("SelectPage/Commentary" + letter),
              ExercisesManager::SplitAnswer(ExercisesManager::GetResult(row, n)));
  }

  // The answer animation shows, then goes by itself.
  Engine::Step();
  ASSERT_TRUE(IsShown("PopupAnim1"));
  EXPECT_EQ(TextOf("PopupAnim1/Panel/Message"), c.message);
  EXPECT_EQ(TextureFile(Manager()->resultC->_resultjudge), std::string(c.mark) + ".png");
  EXPECT_EQ(TextureFile(Manager()->resultC->_resultImage), row.ImagePath + ".png");
  // The animation has to last longer than 1 s and be gone by about 1.3 s.
  Engine::StepSeconds(1.0);
  EXPECT_TRUE(IsShown("PopupAnim1"));
  Engine::StepSeconds(0.3);
  EXPECT_FALSE(Find("PopupAnim1"));

  EXPECT_EQ(IsShown(std::string(kResult) + "RetryButton"), !c.right);
  EXPECT_TRUE(IsShown(std::string(kResult) + "SelectPage"));
  EXPECT_TRUE(IsShown(std::string(kResult) + "RightArrow"));
  EXPECT_FALSE(IsShown(std::string(kResult) + "ExplanationPage"));
  EXPECT_FALSE(IsShown(std::string(kResult) + "LeftArrow"));
  ASSERT_TRUE(Press(std::string(kResult) + "RightArrow"));
  EXPECT_FALSE(IsShown(std::string(kResult) + "SelectPage"));
  EXPECT_TRUE(IsShown(std::string(kResult) + "ExplanationPage"));
  EXPECT_EQ(ResultText("ExplanationPage/QuestionCommentary"), row.Result_Trans);
  EXPECT_EQ(ResultText("ExplanationPage/QuestionCommentary2"), row.Result_Eng);
  EXPECT_EQ(ResultText("ExplanationPage/Comment"), row.Comment);
  ASSERT_TRUE(Press(std::string(kResult) + "LeftArrow"));
  EXPECT_TRUE(IsShown(std::string(kResult) + "SelectPage"));

  // Back to the question, whose way now leads to the result rather than to the choices.
  ASSERT_TRUE(Press(std::string(kResult) + "QuestionButton"));
  EXPECT_FALSE(IsShown("Canvas/Question/AnswerButton"));
  ASSERT_TRUE(Press("Canvas/Question/ResultButton"));
  EXPECT_TRUE(IsShown("Canvas/Result"));
  EXPECT_EQ(Header()->ExercisesCount, 1) << "seeing the result again is not a new result";
}

INSTANTIATE_TEST_SUITE_P(Answers, ExercisesResult,
                         ::testing::Values(JudgementCase{true, "trueimage", "questrue", "<color=#ff6347>正解!</color>"},
                                           JudgementCase{false, "falseimage", "quesfail",
                                                         "<color=#4169e1>不正解.</color>"}),
                         [](const auto& param) { return std::string(param.param.right ? "Right" : "Wrong"); });

TEST_F(ExercisesQuestion, ARightAnswerMatchingNoChoiceMakesEveryPickWrong) {
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  // The verdict compares texts, so a right answer that equals none of the three choices leaves
  // nothing to be marked as right.
  EditMaster([](GameMaster& master) { master.QuestionList[0].TrueAnswer = "みかん"; });
  for (int pick = 1; pick <= 3; ++pick) {
    SCOPED_TRACE("choice " + std::to_string(pick));
    ASSERT_TRUE(Manager().Alive());
    Manager()->SetQuestionNumber(1);
    ASSERT_TRUE(Press("Canvas/Question/AnswerButton"));
    ASSERT_TRUE(Press("Canvas/Answer/Panel/Choice" + std::to_string(pick)));
    EXPECT_FALSE(Manager()->IsCorrect);
    for (const char* letter : {"A", "B", "C"})
      EXPECT_EQ(ResultText(std::string("SelectPage/Judge") + letter), std::string("×  ") + letter);
    // Lets the answer animation close before the next round opens the question again.
    Engine::StepSeconds(1.5);
  }
}

TEST(ExercisesText, SplitsExplanationsPicksChoicesAndFormatsTimes) {
  EXPECT_EQ(ExercisesManager::SplitAnswer("りんご"), "りんご\n");
  // The text is cut at spaces; the first piece ends with a line break and the later ones with a
  // space, which is where the trailing space comes from.
  EXPECT_EQ(ExercisesManager::SplitAnswer("「りんご」は apple の意味です。"), "「りんご」は\napple の意味です。 ");
  // Two spaces make three pieces, a, an empty one and b: a with its line break, then a lone space,
  // then b with its space.
  EXPECT_EQ(ExercisesManager::SplitAnswer("a  b"), "a\n b ") << "every single space splits";
  EXPECT_EQ(ExercisesManager::SplitAnswer(""), "\n");

  QuestionEntity row;
  row.Answer1 = "一";
  row.Answer3 = "三";
  row.Result_Answer2 = "二の説明";
  EXPECT_EQ(ExercisesManager::GetAnswer(row, 0), "一");
  EXPECT_EQ(ExercisesManager::GetAnswer(row, 2), "三");
  EXPECT_EQ(ExercisesManager::GetResult(row, 1), "二の説明");
  // Index 3 lies past the last answer and gives an empty text.
  EXPECT_EQ(ExercisesManager::GetAnswer(row, 3), "");

  EXPECT_EQ(practice::FormatAnswerTime(0), "00.00");
  // Seconds are rounded to hundredths and padded to two digits before the point: 3.256 becomes
  // 03.26.
  EXPECT_EQ(practice::FormatAnswerTime(3.256), "03.26");
  // There is no carry into minutes: 59.999 rounds up to 60.00, and 125.4 simply takes a third
  // digit.
  EXPECT_EQ(practice::FormatAnswerTime(59.999), "60.00");
  EXPECT_EQ(practice::FormatAnswerTime(125.4), "125.40");
  EXPECT_EQ(practice::FormatAnswerTime(-1), "00.00");
}

}  // namespace
