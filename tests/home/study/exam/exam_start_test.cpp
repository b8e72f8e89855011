/*
 * Drives the exam scene through its own buttons and checks what confirming an exam costs, what it
 * starts and which time limit the run gets. Progress is saved before the scene is entered, so it
 * opens on known lives, views and papers. A run is paid for with a life, else with a watched
 * video, else the shop is offered. A boost is obtained in the confirm popup and lengthens the
 * limit that popup, run and event name share.
 */
#include <string>

#include "platform/ads/network.h"
#include "support/exam_fixture.h"
#include "support/sent_events.h"

namespace {

using ui::driver::IsShown;
using ui::driver::Press;

class ExamStart : public ExamFixture {
 protected:
  // Opens exam 1 from the list and presses the confirm popup's OK.
  void PressStartOfExam1() {
    // A failed assert in here leaves the helper and not the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(Press(std::string(kExams) + "Exam1"));
    ASSERT_TRUE(StartRun());
  }
};

TEST_F(ExamStart, LifeStartsTheRunAtOnceAndHidesTheHeader) {
  SaveProgress({.stamina = 2, .played = {5}});
  ASSERT_NO_FATAL_FAILURE(EnterExam());
  ASSERT_NO_FATAL_FAILURE(PressStartOfExam1());

  EXPECT_FLOAT_EQ(Record().Stamina, 1);
  // The saved string is parsed again, so this checks the copy in storage and not the record in
  // memory.
  EXPECT_FLOAT_EQ(PlayerDataEntity(platform::save::LoadString("player_data")).Stamina, 1) << "the life is saved";
  EXPECT_TRUE(IsShown(std::string(kQuestion) + "Timer"));
  EXPECT_FALSE(IsShown("Canvas/ListMenu"));
  EXPECT_FALSE(Header()->_headerObj->ActiveSelf());
  EXPECT_EQ(Manager()->SetExamNumber, 100);
  EXPECT_EQ(Manager()->ChallengeNumber, 1);
  EXPECT_FLOAT_EQ(Manager()->ExamLimitTime, 15);
  EXPECT_EQ(EventCount("Exam", "15Challenge"), 1);

  // The run asks all five rows of the exam, in some order.
  auto ids = Manager()->_quizNumbers;
  // ids is a copy, so sorting it leaves the run's own order intact for the lookup of the first
  // question below.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
  // Question numbers start at 1 and the list index at 0: number 3 is found at index 2.
  const auto& row = Master().ExamList.at(static_cast<size_t>(Manager()->_quizNumbers[0] - 1));
  EXPECT_EQ(Text(std::string(kQuestion) + "English"), row.Question_Eng);
  EXPECT_EQ(Text(std::string(kQuestion) + "Translation"), row.Question_Trans);
  EXPECT_EQ(Text(std::string(kQuestion) + "Instruction"), "3択問題\n（　　　）に入る英訳を選べ");
  ASSERT_TRUE(StepUntilShown(std::string(kQuestion) + "Picture"));
}

TEST_F(ExamStart, WithoutALifeAWatchedVideoStartsTheRunForOneOfTodaysViews) {
  // Half a life is not enough to start: a run costs a whole one, so the popup offers a video
  // instead.
  SaveProgress({.stamina = 0.5f, .diaryAdCount = 2, .played = {5}});
  ASSERT_NO_FATAL_FAILURE(EnterExam());
  ASSERT_NO_FATAL_FAILURE(PressStartOfExam1());
  ASSERT_TRUE(StepUntilShown("PopupMessage"));
  EXPECT_EQ(Text("PopupMessage/Panel/Message"), "ライフが足りません\nCMを視聴して\n試験に挑戦しますか?");
  ASSERT_TRUE(Press("PopupMessage/Panel/Ok"));
  ASSERT_TRUE(platform::ads::Network::IsShowing());
  EXPECT_FALSE(Manager()->IsTimer) << "nothing starts before the video is watched";

  ASSERT_TRUE(platform::ads::Network::FinishVideo());
  Deliver();
  EXPECT_TRUE(Manager()->IsTimer);
  EXPECT_EQ(EventCount("AdVideo", "ExamChallenge"), 1);
  // Two views less the one just used leave 1, while the half life stays as it was.
  EXPECT_EQ(Record().DiaryAdCount, 1);
  EXPECT_FLOAT_EQ(Record().Stamina, 0.5f) << "no life is spent on this road";
}

TEST_F(ExamStart, WithNeitherLifeNorViewTheShopIsOffered) {
  SaveProgress({.stamina = 0, .diaryAdCount = 0, .played = {5}});
  ASSERT_NO_FATAL_FAILURE(EnterExam());
  ASSERT_NO_FATAL_FAILURE(PressStartOfExam1());
  ASSERT_TRUE(StepUntilShown("PopupMessage"));
  EXPECT_EQ(Text("PopupMessage/Panel/Message"), "ライフが足りません\nライフを購入しますか？");
  EXPECT_FALSE(Manager()->IsTimer);
  ASSERT_TRUE(Press("PopupMessage/Panel/Ok"));
  EXPECT_TRUE(StepUntilScene("Shop"));
}

TEST_F(ExamStart, PaperBoostAddsTenSecondsToTheRulesLineAndTheRun) {
  SaveProgress({.coin = 1, .played = {5}});
  ASSERT_NO_FATAL_FAILURE(EnterExam());
  ASSERT_TRUE(Press(std::string(kExams) + "Exam1"));
  ASSERT_TRUE(PressWhenShown(std::string(kComfirm) + "BoostButton"));
  ASSERT_TRUE(Press(std::string(kComfirm) + "BoostMenu/PaperBoostButton"));

  EXPECT_EQ(Record().Coin, 0);
  EXPECT_TRUE(Manager()->ExamBoost);
  EXPECT_EQ(Text(std::string(kComfirm) + "Rules"), "試験は全5問\n1問25秒以内に答えよう");
  EXPECT_TRUE(IsShown(std::string(kComfirm) + "BoostMark"));
  EXPECT_FALSE(IsShown(std::string(kComfirm) + "BoostButton"));
  EXPECT_FALSE(IsShown(std::string(kComfirm) + "BoostMenu")) << "the menu closes";

  ASSERT_TRUE(Press(std::string(kComfirm) + "Ok"));
  // The usual 15 s of exam 1 plus the boost's 10 s give 25, and the event name carries the same
  // number.
  EXPECT_FLOAT_EQ(Manager()->ExamLimitTime, 25);
  EXPECT_EQ(EventCount("Exam", "25Challenge"), 1);
}

TEST_F(ExamStart, WithoutPapersOnlyTheVideoBoostIsOffered) {
  SaveProgress({.coin = 0, .played = {5}});
  ASSERT_NO_FATAL_FAILURE(EnterExam());
  ASSERT_TRUE(Press(std::string(kExams) + "Exam1"));
  ASSERT_TRUE(PressWhenShown(std::string(kComfirm) + "BoostButton"));
  EXPECT_FALSE(Interactable(std::string(kComfirm) + "BoostMenu/PaperBoostButton"));
  ASSERT_TRUE(Press(std::string(kComfirm) + "BoostMenu/VideoBoostButton"));
  ASSERT_TRUE(platform::ads::Network::FinishVideo());
  Deliver();
  EXPECT_TRUE(Manager()->ExamBoost);
  EXPECT_EQ(Text(std::string(kComfirm) + "Rules"), "試験は全5問\n1問25秒以内に答えよう");
}

TEST_F(ExamStart, BoostGrantedAfterItsPopupClosedStillHoldsAndIsShownNextTime) {
  // With no fill there is no video to show, so the boost has to come by way of the message popup.
  ConfigureNetwork([](platform::ads::NetworkSettings& s) { s.fill = false; });
  SaveProgress({.played = {5}});
  ASSERT_NO_FATAL_FAILURE(EnterExam());
  ASSERT_TRUE(Press(std::string(kExams) + "Exam1"));
  ASSERT_TRUE(PressWhenShown(std::string(kComfirm) + "BoostButton"));
  ASSERT_TRUE(Press(std::string(kComfirm) + "BoostMenu/VideoBoostButton"));
  ASSERT_TRUE(Press(std::string(kComfirm) + "Close"));
  // No video is ready: the promise of the same present opens a second later.
  ASSERT_TRUE(StepUntilShown("PopupMessage", 120));
  // The confirm popup must be gone here, or the test would not show that the boost reaches the
  // manager without it.
  ASSERT_FALSE(ui::driver::Find("PopupExamComfirm"));
  ASSERT_TRUE(Press("PopupMessage/Panel/Ok"));
  EXPECT_TRUE(Manager()->ExamBoost);
  engine::Engine::Step();

  ASSERT_TRUE(Press(std::string(kExams) + "Exam1"));
  ASSERT_TRUE(StepUntilShown("PopupExamComfirm"));
  EXPECT_EQ(Text(std::string(kComfirm) + "Rules"), "試験は全5問\n1問25秒以内に答えよう");
  EXPECT_FALSE(IsShown(std::string(kComfirm) + "BoostButton")) << "an obtained boost is not sold again";
}

TEST_F(ExamStart, RulesLineStatesTheLimitTheRunUses) {
  // Exam 11 (grade 90) runs with 10 s, and its popup says so.
  ASSERT_NO_FATAL_FAILURE(EnterOfferedExam(11));
  // Grades count down from 100 as exam numbers go up, so exam 11 is 101 - 11 = grade 90.
  EXPECT_EQ(Text(std::string(kComfirm) + "Title"), "試験 90級への挑戦");
  EXPECT_EQ(Text(std::string(kComfirm) + "Rules"), "試験は全5問\n1問10秒以内に答えよう");
  ASSERT_TRUE(StartRun());
  EXPECT_FLOAT_EQ(Manager()->ExamLimitTime, 10);
}

}  // namespace
