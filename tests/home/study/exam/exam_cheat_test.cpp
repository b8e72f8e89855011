/*
 * Checks the cheat paper of an exam question: when its button can be pressed, what a press spends
 * and saves, and when the next paper is offered. The tests start a run of exam 1 with a given
 * number of papers (Coin), press the button and read the record, the save and the animation. An
 * answer moves the run on to the next question, which sets the button anew.
 */
#include <string>

#include "support/exam_fixture.h"
#include "support/playing_sounds.h"
#include "support/sent_events.h"

namespace {

class ExamCheat : public ExamFixture {
 protected:
  static std::string CheatButton() { return std::string(kQuestion) + "CheatButton"; }
  static anim::Animator& CheatAnim() { return *Manager()->answerC->_cheatAnim; }
};

TEST_F(ExamCheat, PaperShowsTheAnswerOncePerQuestionAndIsSpentAndSaved) {
  SaveProgress({.coin = 2});
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());
  const auto& row = Manager()->_question;
  ASSERT_TRUE(Interactable(CheatButton()));
  EXPECT_EQ(Text(std::string(kQuestion) + "CheatPaper/Text"), row.Question + " は " + row.ExamTrueAnswer + "よ!");
  engine::Engine::Step();
  EXPECT_EQ(CheatAnim().CurrentState(), "Closed");

  ASSERT_TRUE(ui::driver::Press(CheatButton()));
  EXPECT_EQ(Record().Coin, 1);
  // Read from the save before any frame has run, so the press itself must have written the spent
  // paper.
  EXPECT_EQ(PlayerDataEntity(platform::save::LoadString("player_data")).Coin, 1);
  EXPECT_EQ(EventCount("CheatPaper", "Consumption"), 1);
  EXPECT_FALSE(Interactable(CheatButton())) << "one paper per question";
  EXPECT_EQ(Header()->_paper->text, "1") << "the header shows the papers left";
  engine::Engine::Step();
  EXPECT_EQ(CheatAnim().CurrentState(), "Open");
  EXPECT_TRUE(EffectPlaying("usecheat"));
  EXPECT_TRUE(Manager()->IsTimer) << "the stopwatch keeps running";

  ASSERT_NO_FATAL_FAILURE(Answer(true));
  EXPECT_TRUE(Interactable(CheatButton())) << "the next question offers a paper again";
  engine::Engine::Step();
  EXPECT_EQ(CheatAnim().CurrentState(), "Closed");
}

TEST_F(ExamCheat, WithoutPapersTheButtonStaysOffForTheWholeQuestion) {
  SaveProgress({.coin = 0});
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());
  EXPECT_FALSE(ui::driver::Press(CheatButton()));
  Record().Coin = 3;  // papers that arrive mid-question do not open the button
  engine::Engine::StepFrames(10);
  EXPECT_FALSE(Interactable(CheatButton()));
  // Calls the handler past the disabled button: it must refuse by itself, so all 3 papers stay.
  Manager()->answerC->OpenCheat();
  EXPECT_EQ(Record().Coin, 3);
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  EXPECT_TRUE(Interactable(CheatButton()));
}

}  // namespace
