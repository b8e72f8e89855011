/*
 * Checks what follows the last question of an exam: the result page, the grade, the certificate,
 * the way on to practice and the retry offers. A test saves a starting state, plays a run with a
 * chosen number of right answers, then reads the page, the record and the popups. Starting a run
 * costs one life, so the saved stamina decides which retry can be offered afterwards. Exp, the
 * saved grade progress, rises only when a pass goes beyond it. The retry offers go through a
 * rewarded video, whose present may arrive after its popup has closed.
 */
#include <string>

#include "platform/ads/network.h"
#include "study/exam/exam_result_control.h"
#include "support/exam_fixture.h"
#include "support/playing_sounds.h"
#include "support/sent_events.h"

namespace {

using ui::driver::Find;
using ui::driver::IsShown;
using ui::driver::Press;

// Zero or negative `times` gives an empty text.
std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

class ExamResult : public ExamFixture {
 protected:
  static ui::Color JudgeColor() { return Manager()->resultC->_judgeText->color; }
  // The questions of the run, one line each, in run order.
  static std::string RunQuestions() {
    // Built from the run's own list, since the page must show the questions in the order in which
    // they were asked.
    std::string text;
    for (const auto& row : Manager()->_quisList) text += row.Question + "\n";
    return text;
  }
};

TEST_F(ExamResult, PassAtAGradeThatIsAMultipleOfTenRaisesTheGradeAndOpensTheCertificate) {
  // Question 5 is the last of exam 1, so having played it unlocks the Exam1 button pressed below.
  SaveProgress({.played = {5}});
  ASSERT_NO_FATAL_FAILURE(EnterExam());
  ASSERT_TRUE(Press(std::string(kExams) + "Exam1"));
  ASSERT_TRUE(StartRun());
  // 30 frames at 60 per second make 0.50 s a question; the first one has 31 frames, 0.516 s, which
  // the page cuts to 00.51.
  ASSERT_NO_FATAL_FAILURE(AnswerAll(5, 30));

  ASSERT_TRUE(IsShown("Canvas/Result"));
  EXPECT_FALSE(Manager()->IsTimer);
  EXPECT_EQ(Text(std::string(kResult) + "Title"), "100級");
  EXPECT_EQ(Text(std::string(kResult) + "Score"), "100点");
  EXPECT_EQ(Text(std::string(kResult) + "Judge"), "合格");
  EXPECT_EQ(JudgeColor(), (ui::Color{1, 0, 0, 1}));
  EXPECT_EQ(Text(std::string(kResult) + "Comment"), "おめでとう");
  EXPECT_EQ(Text(std::string(kResult) + "Questions"), RunQuestions());
  EXPECT_EQ(Text(std::string(kResult) + "Marks"), Repeat("○\n", 5));
  // Each question's own time; the first also had the frame that closed the confirm popup.
  EXPECT_EQ(Text(std::string(kResult) + "Times"), "00.51\n" + Repeat("00.50\n", 4));
  EXPECT_TRUE(IsShown(std::string(kResult) + "NextExercisesButton"));
  EXPECT_FALSE(IsShown(std::string(kResult) + "OneMoreButton"));
  EXPECT_TRUE(IsShown(std::string(kResult) + "PassPicture"));
  EXPECT_TRUE(EffectPlaying("examtrue"));
  EXPECT_EQ(EventCount("Exam", "15Passed"), 1);

  EXPECT_EQ(Record().Exp, 1);
  // The raised grade must be in the save as well, not just in the running game's record.
  EXPECT_EQ(PlayerDataEntity(platform::save::LoadString("player_data")).Exp, 1);
  EXPECT_TRUE(Header()->_headerObj->ActiveSelf());
  EXPECT_EQ(Header()->_rank->text, "100") << "the header shows the new grade";
  ASSERT_TRUE(StepUntilShown("PopupRank"));
  EXPECT_EQ(Text("PopupRank/Panel/Rank"), "100級");

  // The way on to practice opens the question after the last one played.
  const int last = Manager()->_quizNumbers.back();
  // Question 5 was saved as played before the run. A run ending on 3 adds 3 and leads to 4,
  // although 5 is the higher number; a run ending on 5 adds nothing new and leads to 6.
  const int expected = last == 5 ? 6 : last + 1;
  ASSERT_TRUE(Press("PopupRank/Panel/Close"));
  engine::Engine::Step();
  ASSERT_TRUE(Press(std::string(kResult) + "NextExercisesButton"));
  EXPECT_EQ(Header()->ExerQuickJump, expected);
  EXPECT_TRUE(StepUntilScene("Exercises"));
}

TEST_F(ExamResult, WayOnToPracticePastTheLastQuestionOpensTheListInstead) {
  ASSERT_NO_FATAL_FAILURE(LoadMaster());
  const int lastQuestion = static_cast<int>(Master().QuestionList.size());
  // Questions 1 to 5 are listed so that the run adds none of them and the master data's last
  // question stays the last one played. With exp already 1, passing exam 1 opens no certificate
  // over the result page.
  SaveProgress({.exp = 1, .played = {1, 2, 3, 4, 5, lastQuestion}});
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());
  ASSERT_NO_FATAL_FAILURE(AnswerAll(5));
  ASSERT_TRUE(Press(std::string(kResult) + "NextExercisesButton"));
  EXPECT_EQ(Header()->ExerQuickJump, 0) << "the question after the last is not in the master data";
  EXPECT_TRUE(StepUntilScene("Exercises"));
}

// A passed exam with the grade progress before and after it; equal values mean that the pass
// changes nothing.
struct PassCase {
  const char* name;
  int exam;
  int expBefore;
  int expAfter;
};

class ExamResultPass : public ExamResult, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ExamResultPass, OpensNoCertificate) {
  const auto& c = GetParam();
  SaveProgress({.exp = c.expBefore});
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(c.exam));
  ASSERT_TRUE(StartRun());
  ASSERT_NO_FATAL_FAILURE(AnswerAll(5));
  EXPECT_EQ(Text(std::string(kResult) + "Judge"), "合格");
  EXPECT_EQ(Record().Exp, c.expAfter);
  engine::Engine::StepFrames(5);
  EXPECT_FALSE(Find("PopupRank"));
}

// Exam 2 is grade 99: progress goes from 1 to 2, but 99 is no multiple of ten. Exam 1 is grade
// 100, which would earn a certificate, but with progress at 3 it was passed long ago.
INSTANTIATE_TEST_SUITE_P(Cases, ExamResultPass,
                         ::testing::Values(PassCase{"Grade99RaisesTheGrade", 2, 1, 2},
                                           PassCase{"PassedAgainChangesNothing", 1, 3, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

// The lives and video views a player has when failing, and the one retry popup that this must
// bring up.
struct FailureCase {
  const char* name;
  float stamina;  // before the run's life is spent
  int views;
  const char* popup;  // "" for none
};

class ExamResultFailure : public ExamResult, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExamResultFailure, ScoresTwentyPerRightAnswerAndOffersWhatThePlayerCanAfford) {
  const auto& c = GetParam();
  SaveProgress({.stamina = c.stamina, .diaryAdCount = c.views});
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());
  // Four right answers give 4 * 20 = 80 points, the highest score that still fails.
  ASSERT_NO_FATAL_FAILURE(AnswerAll(4));

  EXPECT_EQ(Text(std::string(kResult) + "Score"), "80点");
  EXPECT_EQ(Text(std::string(kResult) + "Judge"), "不合格");
  EXPECT_EQ(JudgeColor(), (ui::Color{0, 0, 1, 1}));
  EXPECT_EQ(Text(std::string(kResult) + "Comment"), "まだまだね");
  EXPECT_EQ(Text(std::string(kResult) + "Marks"), "○\n○\n○\n○\n×\n");
  EXPECT_TRUE(IsShown(std::string(kResult) + "OneMoreButton"));
  EXPECT_FALSE(IsShown(std::string(kResult) + "NextExercisesButton"));
  EXPECT_TRUE(IsShown(std::string(kResult) + "FailPicture"));
  EXPECT_TRUE(EffectPlaying("examfail"));
  EXPECT_EQ(EventCount("Exam", "15Failed"), 1);
  EXPECT_EQ(Record().Exp, 0);

  engine::Engine::StepFrames(3);
  // Both popups are checked in each case: the expected one must be there and the other must not.
  // With "" neither name matches, so both must be missing.
  for (const char* popup : {"PopupExamRetry", "PopupExamRetryLife"})
    EXPECT_EQ(static_cast<bool>(Find(popup)), std::string(c.popup) == popup) << popup;
}

// The run takes one life first. 2 leaves 1 to pay for a retry; 1 leaves 0, so a retry needs a
// video view in its place, and without views nothing is offered.
INSTANTIATE_TEST_SUITE_P(Cases, ExamResultFailure,
                         ::testing::Values(FailureCase{"LifeLeft", 2, 0, "PopupExamRetry"},
                                           FailureCase{"ViewsLeft", 1, 2, "PopupExamRetryLife"},
                                           FailureCase{"Neither", 1, 0, ""}),
                         [](const auto& param) { return std::string(param.param.name); });

// A retry offer with what the player owns before the first run and what must be left once the
// retry has started.
struct RetryCase {
  const char* name;
  const char* popupButton;
  float stamina;  // before the first run's life is spent
  int views;
  float limit;
  float staminaAfter;
  int coinAfter;
  int viewsAfter;
  const char* viewCode;
};

class ExamRetry : public ExamResult, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(ExamRetry, WatchedVideoStartsTheSameExamAgain) {
  const auto& c = GetParam();
  SaveProgress({.stamina = c.stamina, .diaryAdCount = c.views});
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());
  // The limit is 15 s, or 900 frames at 60 per second. The frame that closed the confirm popup
  // already counted, so 899 more reach it. The other four answers are right, which makes 80 points
  // and a fail.
  engine::Engine::StepFrames(899);  // the first question times out
  ASSERT_NO_FATAL_FAILURE(AnswerAll(4));
  ASSERT_TRUE(PressWhenShown(c.popupButton));
  ASSERT_TRUE(platform::ads::Network::FinishVideo());
  Deliver();

  EXPECT_EQ(EventCount("AdVideo", c.viewCode), 1);
  EXPECT_TRUE(Manager()->IsTimer);
  EXPECT_EQ(Answers(), 0);
  EXPECT_EQ(Manager()->SetExamNumber, 100);
  EXPECT_FLOAT_EQ(Manager()->ExamLimitTime, c.limit);
  // The last run's timer must not carry over, or the new question would start with part of its
  // time gone.
  EXPECT_LT(Manager()->_examTimer, 0.1) << "the retry's first question has the full limit";
  EXPECT_FLOAT_EQ(Record().Stamina, c.staminaAfter);
  EXPECT_EQ(Record().Coin, c.coinAfter);
  EXPECT_EQ(Record().DiaryAdCount, c.viewsAfter);
  EXPECT_FLOAT_EQ(PlayerDataEntity(platform::save::LoadString("player_data")).Stamina, c.staminaAfter);
  EXPECT_TRUE(IsShown(std::string(kQuestion) + "Choices"));
  EXPECT_FALSE(Find("PopupExamRetry"));
  EXPECT_FALSE(Find("PopupExamRetryLife"));
}

// The first two offers take a second life, 2 - 1 - 1 = 0, and add either 10 s to the 15 s limit or
// one paper. The third starts with no life left and pays with a view instead, 2 - 1 = 1, so
// stamina stays at 0.
INSTANTIATE_TEST_SUITE_P(Offers, ExamRetry,
                         ::testing::Values(RetryCase{"TimeBoost", "PopupExamRetry/Panel/TimeBoostButton", 2, 0, 25, 0,
                                                     0, 0, "ShowExamRetry_TimeBoost"},
                                           RetryCase{"CheatPaper", "PopupExamRetry/Panel/PaperButton", 2, 0, 15, 0, 1,
                                                     0, "ShowExamRetry_Paper"},
                                           RetryCase{"LifeByVideo", "PopupExamRetryLife/Panel/LifeRetryButton", 1, 2,
                                                     15, 0, 0, 1, "RetryExamChallenge"}),
                         [](const auto& param) { return std::string(param.param.name); });

class ExamRetryLate : public ExamResult {
 protected:
  void SetUp() override {
    ExamResult::SetUp();
    // Runs after the base SetUp. With no fill the network has no video to show, so the present is
    // settled later, through the message popup.
    ConfigureNetwork([](platform::ads::NetworkSettings& s) { s.fill = false; });
  }
  // Fails exam 1, asks for the retry offer `button` with no video ready and closes the retry
  // popup before the promised present is confirmed.
  void AskOfferAndClose(const std::string& popup, const std::string& button) {
    ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
    ASSERT_TRUE(StartRun());
    ASSERT_NO_FATAL_FAILURE(AnswerAll(0));
    ASSERT_TRUE(PressWhenShown(popup + "/Panel/" + button));
    ASSERT_TRUE(Press(popup + "/Panel/Back"));
    // The message has to appear after the retry popup was closed; its Ok button is left to the
    // caller, who can change the record before confirming.
    ASSERT_TRUE(StepUntilShown("PopupMessage", 120));
    ASSERT_FALSE(Find(popup));
  }
};

// The retry must not depend on its popup still existing: the second life is spent, 2 - 1 - 1 = 0,
// and the boosted limit of 25 s applies.
TEST_F(ExamRetryLate, PresentAfterThePopupClosedStillStartsTheRetry) {
  SaveProgress({.stamina = 2});
  ASSERT_NO_FATAL_FAILURE(AskOfferAndClose("PopupExamRetry", "TimeBoostButton"));
  ASSERT_TRUE(Press("PopupMessage/Panel/Ok"));
  EXPECT_TRUE(Manager()->IsTimer);
  EXPECT_FLOAT_EQ(Manager()->ExamLimitTime, 25);
  EXPECT_FLOAT_EQ(Record().Stamina, 0);
}

TEST_F(ExamRetryLate, RetryThatCanNoLongerBePaidSpendsNothing) {
  SaveProgress({.stamina = 2});
  ASSERT_NO_FATAL_FAILURE(AskOfferAndClose("PopupExamRetry", "PaperButton"));
  // The offer was made while one life was left, so the price has to be checked again when the
  // present arrives. Otherwise stamina would fall below 0.
  Record().Stamina = 0;  // the last life went elsewhere meanwhile
  ASSERT_TRUE(Press("PopupMessage/Panel/Ok"));
  EXPECT_FALSE(Manager()->IsTimer);
  EXPECT_FLOAT_EQ(Record().Stamina, 0);
  EXPECT_EQ(Record().Coin, 1) << "the watched video's paper is kept";
}

TEST_F(ExamRetryLate, LifeRetryWithoutAViewLeftGrantsNothing) {
  SaveProgress({.stamina = 1, .diaryAdCount = 1});
  ASSERT_NO_FATAL_FAILURE(AskOfferAndClose("PopupExamRetryLife", "LifeRetryButton"));
  // The view is the price of this retry. With none left, no life may be granted, no run may start
  // and the count must not go below 0.
  Record().DiaryAdCount = 0;  // today's last view went elsewhere meanwhile
  ASSERT_TRUE(Press("PopupMessage/Panel/Ok"));
  EXPECT_FALSE(Manager()->IsTimer);
  EXPECT_FLOAT_EQ(Record().Stamina, 0);
  EXPECT_EQ(Record().DiaryAdCount, 0);
}

// Plays two runs in one visit, with different answers and times, so that lines left over from the
// first result would show up in the second.
TEST_F(ExamResult, EachResultIsWrittenAfreshWithItsOwnTimes) {
  SaveProgress({.stamina = 3});
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());
  ASSERT_NO_FATAL_FAILURE(AnswerAll(0, 30));
  ASSERT_TRUE(PressWhenShown("PopupExamRetry/Panel/Back"));
  engine::Engine::Step();

  ASSERT_TRUE(Press(std::string(kResult) + "OneMoreButton"));
  ASSERT_TRUE(StartRun());
  // Two runs from 3 lives leave 1.
  EXPECT_FLOAT_EQ(Record().Stamina, 1);
  ASSERT_NO_FATAL_FAILURE(AnswerAll(2, 60));
  EXPECT_EQ(Text(std::string(kResult) + "Questions"), RunQuestions());
  EXPECT_EQ(Text(std::string(kResult) + "Marks"), "○\n○\n×\n×\n×\n");
  // 60 frames make 1.00 s; the first question again has one frame more, 61 / 60 = 1.016 s, shown
  // as 01.01.
  EXPECT_EQ(Text(std::string(kResult) + "Times"), "01.01\n" + Repeat("01.00\n", 4));
  EXPECT_EQ(Text(std::string(kResult) + "Score"), "40点");
}

TEST_F(ExamResult, NoAnswerCountsPastTheFifthOrAfterTheRunTimedOut) {
  // exp 1 keeps the pass from opening a certificate, question 5 keeps Exam1 open in the list, and
  // 3 lives cover both runs.
  SaveProgress({.exp = 1, .stamina = 3, .played = {5}});
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(1));
  ASSERT_TRUE(StartRun());
  ASSERT_NO_FATAL_FAILURE(AnswerAll(5));
  // Further taps of the same frame reach the choices no more.
  Manager()->answerC->AnswerButton(0);
  // Both choices are tried by calling the handler directly. The index stays at 4, the fifth
  // question counted from 0, and no sixth answer is added.
  Manager()->answerC->AnswerButton(1);
  EXPECT_EQ(Answers(), 5);
  EXPECT_EQ(Manager()->_quizPick, 4);

  ASSERT_TRUE(Press(std::string(kResult) + "ListButton"));
  EXPECT_TRUE(IsShown("Canvas/ListMenu"));
  ASSERT_TRUE(Press(std::string(kExams) + "Exam1"));
  ASSERT_TRUE(StartRun());
  EXPECT_EQ(Answers(), 0) << "a run from the list starts with emptied lists";
  for (int q = 0; q < 4; ++q) {
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    // A question takes a tap only once it has been drawn, so a frame has to pass between two
    // answers.
    engine::Engine::Step();
  }
  // The fifth question runs out after 15 s, or 900 frames, which ends the run with four right
  // answers.
  engine::Engine::StepFrames(900);
  ASSERT_FALSE(Manager()->IsTimer);
  Manager()->answerC->AnswerButton(0);
  // A late answer and a second time-out both come after the end: the count stays at 5 and the
  // score at 4 * 20 = 80.
  Manager()->TimeUp();
  EXPECT_EQ(Answers(), 5);
  EXPECT_EQ(Text(std::string(kResult) + "Score"), "80点");
}

}  // namespace
