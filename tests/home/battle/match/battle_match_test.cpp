#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "battle/match/battle_manager.h"
#include "battle_net/photon_params.h"
#include "battle_net/question_kind.h"
#include "battle_net/question_set.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "engine/engine.h"
#include "engine/ui/driver.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "platform/save/save_file.h"
#include "support/battle_manager_test_peer.h"
#include "support/battle_match_fixture.h"
#include "support/playing_sounds.h"

using engine::Engine;

namespace {

int SavedRecord(const std::string& suffix) { return platform::save::LoadInt(PhotonParams::BattlePath + suffix, -1); }

class BattleMatch : public BattleMatchFixture {
 protected:
  void StartAgainstPeer(const std::string& peerName = "さくら") {
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    ASSERT_NO_FATAL_FAILURE(StartWithLife());
    JoinPeer(peerName);
  }
};

// Ten questions of every kind against a second player who shares the player's name: the
// buzzer, choices, typing on the keys and tiles dragged into order; a win 8 to 2.
TEST_F(BattleMatch, APersonOfTheSameNameIsBeatenOverTenQuestionsOfEveryKind) {
  ASSERT_NO_FATAL_FAILURE(EnterLobby());
  const float lives = SVC::PlayerData()->Main->Stamina;
  ASSERT_NO_FATAL_FAILURE(StartWithLife());
  EXPECT_FLOAT_EQ(SVC::PlayerData()->Main->Stamina, lives - 1);
  JoinPeer(SVC::PlayerData()->Main->UserName);

  using K = QuestionKind;
  const std::vector<K> kinds{K::ChooseEnglish, K::ChooseMeaning, K::ChooseEnglish, K::ChooseMeaning, K::ChooseEnglish,
                             K::Typing,        K::Typing,        K::Typing,        K::Ordering,      K::Ordering};
  const std::map<K, std::string> titles{{K::ChooseEnglish, "英訳問題"},
                                        {K::ChooseMeaning, "和訳問題"},
                                        {K::Typing, "入力問題"},
                                        {K::Ordering, "並び替え問題"}};
  for (int q = 1; q <= 10; ++q) {
    SCOPED_TRACE("question " + std::to_string(q));
    ASSERT_TRUE(StepUntilBuzzable());
    EXPECT_EQ(Kind(), kinds[static_cast<size_t>(q - 1)]);
    EXPECT_EQ(ui::driver::TextOf(std::string(kQuestion) + "Title"),
              "第" + std::to_string(q) + "問\u3000" + titles.at(kinds[static_cast<size_t>(q - 1)]));
    const bool peerTakesIt = q == 2 || q == 7;
    ASSERT_NO_FATAL_FAILURE(PlayQuestion(!peerTakesIt, peerTakesIt));
  }
  ASSERT_TRUE(StepUntilResult(60 * 10));
  EXPECT_EQ(ui::driver::TextOf(std::string(kResult) + "Judge"), "勝利");
  EXPECT_EQ(SavedRecord("win"), 1);
  EXPECT_EQ(SavedRecord("continuewin"), 1);
  EXPECT_EQ(ui::driver::TextOf(std::string(kResult) + "Record"), "1勝0敗");
  EXPECT_EQ(Manager()->MyPoint(), 8);
  EXPECT_EQ(Manager()->EnemyPoint(), 2);

  // The win is in the ranking the result opens.
  ASSERT_TRUE(ui::driver::Press(std::string(kResult) + "RankingButton"));
  // The back-end answers from its own thread: each step waits for what it was asked.
  ASSERT_TRUE(RoomPeer::StepUntil(
      [] {
        platform::mobile_backend::Client().Flush();
        return ui::driver::TextOf("PopupBattleRanking/Panel/MyRank") == "1位";
      },
      200));
  EXPECT_EQ(ui::driver::TextOf("PopupBattleRanking/Panel/MyPoint"), "1");
  EXPECT_EQ(ui::driver::TextOf("PopupBattleRanking/Panel/Scroll/Content/Row0/Point"), "1");
}

TEST_F(BattleMatch, ALostMatchEndsTheStreak) {
  platform::save::SaveInt(PhotonParams::BattlePath + "continuewin", 3);
  platform::save::SaveInt(PhotonParams::BattlePath + "win", 3);
  ASSERT_NO_FATAL_FAILURE(StartAgainstPeer());
  for (int q = 1; q <= 10; ++q) {
    SCOPED_TRACE("question " + std::to_string(q));
    ASSERT_NO_FATAL_FAILURE(PlayQuestion(q > 6, q <= 6));
  }
  ASSERT_TRUE(StepUntilResult(60 * 10));
  EXPECT_EQ(ui::driver::TextOf(std::string(kResult) + "Judge"), "敗北");
  EXPECT_EQ(SavedRecord("lose"), 1);
  EXPECT_EQ(SavedRecord("continuewin"), 0);
  EXPECT_EQ(ui::driver::TextOf(std::string(kResult) + "Record"), "3勝1敗");
}

// Tied after ten, sudden death goes on one question at a time; still tied after the twentieth,
// the match is a draw and the record stays as it was.
TEST_F(BattleMatch, StillTiedAfterTheTwentiethQuestionIsADraw) {
  ASSERT_NO_FATAL_FAILURE(StartAgainstPeer());
  base::log::Clear();
  for (int q = 1; q <= 20; ++q) {
    SCOPED_TRACE("question " + std::to_string(q));
    const bool played = q <= 10;
    ASSERT_NO_FATAL_FAILURE(PlayQuestion(played && q % 2 == 1, played && q % 2 == 0));
    if (q < 20) {
      EXPECT_FALSE(ui::driver::IsShown("Canvas/Result"));
    }
  }
  EXPECT_TRUE(base::log::Contains("サドンデスへ突入します"));
  ASSERT_TRUE(StepUntilResult(60 * 10));
  EXPECT_EQ(ui::driver::TextOf(std::string(kResult) + "Judge"), "引き分け");
  EXPECT_EQ(SavedRecord("win"), -1);
  EXPECT_EQ(SavedRecord("lose"), -1);
}

TEST_F(BattleMatch, ASuddenDeathQuestionWonEndsTheMatch) {
  ASSERT_NO_FATAL_FAILURE(StartAgainstPeer());
  for (int q = 1; q <= 10; ++q) ASSERT_NO_FATAL_FAILURE(PlayQuestion(q % 2 == 1, q % 2 == 0));
  EXPECT_FALSE(ui::driver::IsShown("Canvas/Result"));
  ASSERT_NO_FATAL_FAILURE(PlayQuestion(true, false));
  ASSERT_TRUE(StepUntilResult(60 * 10));
  EXPECT_EQ(Manager()->QuizCount(), 11);
  EXPECT_EQ(ui::driver::TextOf(std::string(kResult) + "Judge"), "勝利");
}

TEST_F(BattleMatch, PausingDuringPlayIsASurrender) {
  ASSERT_NO_FATAL_FAILURE(StartAgainstPeer());
  ASSERT_NO_FATAL_FAILURE(PlayQuestion(true, false));
  engine::Engine::SetApplicationPause(true);
  Engine::StepFrames(3);
  EXPECT_EQ(SavedRecord("lose"), 1);
  EXPECT_TRUE(ui::driver::IsShown("PopupMessage"));
}

TEST_F(BattleMatch, AnOpponentWhoLeavesMidMatchIsBeatenByWithdrawal) {
  ASSERT_NO_FATAL_FAILURE(StartAgainstPeer());
  ASSERT_NO_FATAL_FAILURE(PlayQuestion(false, true));
  ASSERT_TRUE(StepUntilBuzzable());
  peer_->Client().Disconnect();
  ASSERT_TRUE(StepUntilResult(60 * 15));
  EXPECT_EQ(ui::driver::TextOf(std::string(kResult) + "Judge"), "勝利");
  EXPECT_EQ(ui::driver::TextOf(std::string(kResult) + "Row0/Score"), "途中退出により勝利");
  EXPECT_EQ(SavedRecord("win"), 1);
}

TEST_F(BattleMatch, AnOpponentWhoLeavesBeforeTheFirstQuestionLeadsStraightToTheResult) {
  ASSERT_NO_FATAL_FAILURE(StartAgainstPeer());
  ASSERT_TRUE(RoomPeer::StepUntil([] { return ui::driver::IsShown("Canvas/Lobby/Matching"); }, 60 * 10));
  peer_->Client().Disconnect();
  ASSERT_TRUE(StepUntilResult(60 * 15));
  Engine::StepSeconds(10);
  EXPECT_TRUE(ui::driver::IsShown("Canvas/Result"));
  EXPECT_EQ(Manager()->QuizCount(), 0) << "no question is asked after the result";
  EXPECT_FALSE(ui::driver::IsShown("Canvas/Question"));
}

// Nobody joins: the AI opponent of the player's grade comes after the wait, and a player who
// answers every question first wins 10 to 0; a cheat paper is spent on the way.
TEST_F(BattleMatch, AloneThePlayerMeetsTheAiAndCanSpendACheatPaper) {
  ASSERT_NO_FATAL_FAILURE(EnterLobby());
  SVC::PlayerData()->Main->Coin = 2;
  ASSERT_NO_FATAL_FAILURE(StartWithLife());
  ASSERT_TRUE(StepUntilBuzzable(60 * 30));
  ASSERT_NE(Manager()->TargetBot(), nullptr);
  EXPECT_EQ(ui::driver::TextOf("Canvas/MatchHud/ScoreBoard/EnemyName"), Manager()->TargetBot()->Name);

  ASSERT_TRUE(ui::driver::Press(std::string(kQuestion) + "AnswerButton"));
  Engine::Step();
  ASSERT_TRUE(ui::driver::Press(std::string(kAnswer) + "CheatButton"));
  EXPECT_EQ(SVC::PlayerData()->Main->Coin, 1);
  Engine::StepFrames(3);
  {
    const int before = QuestionsClosed();
    auto answers = BattleAnswerControl::main;
    for (size_t k = 0; k < answers->answers.size(); ++k)
      if (answers->answers[k] == answers->trueAnswer) {
        ASSERT_TRUE(ui::driver::Press(std::string(kAnswer) + "Choices/Choice" + std::to_string(k)));
        break;
      }
    ASSERT_TRUE(StepUntilClosed(before));
  }
  for (int q = 2; q <= 10; ++q) {
    SCOPED_TRACE("question " + std::to_string(q));
    ASSERT_TRUE(StepUntilBuzzable());
    const int before = QuestionsClosed();
    ASSERT_NO_FATAL_FAILURE(BuzzAndAnswer(true));
    ASSERT_TRUE(StepUntilClosed(before));
  }
  ASSERT_TRUE(StepUntilResult(60 * 10));
  EXPECT_EQ(ui::driver::TextOf(std::string(kResult) + "Judge"), "勝利");
  EXPECT_EQ(Manager()->MyPoint(), 10);
  EXPECT_EQ(Manager()->EnemyPoint(), 0);
}

}  // namespace

namespace {

// A question set from the room may name the listening kind: its question is heard, with the
// listening mark, and answered on the keys.
TEST_F(BattleMatch, AListeningQuestionNamedByTheRoomsSetIsHeardAndTyped) {
  ASSERT_NO_FATAL_FAILURE(EnterLobby());
  ASSERT_NO_FATAL_FAILURE(StartWithLife());
  auto& peer = JoinPeer();
  const auto drawn = question_set::Draw(*SVC::MasterData()->MasterData);
  ASSERT_TRUE(drawn);
  peer.Client().SetRoomProperties(
      {{"QuestionSettings", drawn->ids}, {"QuestionTypes", "4,0,1,0,1,0,2,2,2,3,3,3,3,3,3,3,3,3,3,3"}});
  ASSERT_TRUE(StepUntilBuzzable());
  EXPECT_EQ(Kind(), QuestionKind::Listening);
  EXPECT_EQ(ui::driver::TextOf(std::string(kQuestion) + "Title"), "第1問\u3000リスニング問題");
  EXPECT_TRUE(ui::driver::IsShown(std::string(kQuestion) + "ListeningMark"));
  EXPECT_EQ(ui::driver::TextOf(std::string(kQuestion) + "English"), "単語を入力せよ");
  const int before = QuestionsClosed();
  ASSERT_NO_FATAL_FAILURE(BuzzAndAnswer(true));
  ASSERT_TRUE(StepUntilClosed(before));
  EXPECT_EQ(Manager()->MyPoint(), 1);
}

}  // namespace

namespace {

// Both buzz in one frame and the peer's claim arrives first: the player's overlay closes with
// no outcome and its countdown stops, so nothing later reports a miss.
TEST_F(BattleMatch, ABuzzThatLosesTheAnswerRightClosesTheOverlayWithoutAnOutcome) {
  ASSERT_NO_FATAL_FAILURE(StartAgainstPeer());
  ASSERT_TRUE(StepUntilBuzzable());
  PhotonService::Client().SetLatencyFrames(3);
  ASSERT_TRUE(ui::driver::Press(std::string(kQuestion) + "AnswerButton"));
  peer_->Claim();
  Engine::StepFrames(10);
  EXPECT_FALSE(ui::driver::IsShown("Canvas/Answer"));
  PhotonService::Client().SetLatencyFrames(0);

  const int before = QuestionsClosed();
  Engine::StepSeconds(BattleAnswerControl::kChoiceSeconds + 1);
  EXPECT_FALSE(Manager()->IsMissAnswer()) << "the lost buzz reported a miss";
  EXPECT_EQ(QuestionsClosed(), before);
  peer_->Release();
  ASSERT_TRUE(StepUntilBuzzable(60)) << "the player may buzz again once the peer lets go";
}

}  // namespace

namespace {

// With latency the player's buzz and the AI's claim cross on the way; the service gives the
// right to the player, and the AI that lost shows nothing over the player's answer.
TEST_F(BattleMatch, AnAiClaimThatLosesToThePlayersBuzzCoversNothing) {
  ASSERT_NO_FATAL_FAILURE(EnterLobby());
  BattleManagerTestPeer::TargetBot(*Manager()).AnswerRate = 100;
  BattleManagerTestPeer::TargetBot(*Manager()).ThinkTime = 0;
  PhotonService::Client().SetLatencyFrames(3);
  ASSERT_NO_FATAL_FAILURE(StartWithLife());
  ASSERT_TRUE(StepUntilBuzzable(60 * 30));
  ASSERT_TRUE(RoomPeer::StepUntil([] { return !Manager()->IsBotBlockTime(); }, 60 * 4));
  ASSERT_TRUE(ui::driver::Press(std::string(kQuestion) + "AnswerButton"));
  bool played = false;
  bool covered = false;
  for (int frame = 0; frame < 60 * (PlayerPhotonView::kAiAnswerSeconds + 0.5); ++frame) {
    Engine::Step();
    played = played || EffectPlaying("questrue");
    covered = covered || ui::driver::IsShown("PopupAnimEffect");
  }
  ASSERT_TRUE(base::log::Contains("AI更新")) << "the AI claimed behind the buzz";
  EXPECT_FALSE(played);
  EXPECT_FALSE(covered);

  const int before = QuestionsClosed();
  auto answers = BattleAnswerControl::main;
  bool pressed = false;
  for (size_t k = 0; k < answers->answers.size() && !pressed; ++k)
    if (answers->answers[k] == answers->trueAnswer)
      pressed = ui::driver::Press(std::string(kAnswer) + "Choices/Choice" + std::to_string(k));
  ASSERT_TRUE(pressed);
  ASSERT_TRUE(StepUntilClosed(before));
  EXPECT_FALSE(Manager()->IsMissAnswer());
  Engine::StepFrames(2);
  EXPECT_EQ(Manager()->MyPoint(), 1);
  EXPECT_EQ(Manager()->EnemyPoint(), 0);
}

}  // namespace

namespace {

// Ways out of a match that never began: going home from a refused join, and a link lost after
// the room's stamp, which ends at the first question set as a network error. Each gives the
// life back.
TEST_F(BattleMatch, EveryWayOutOfAMatchThatNeverBeganGivesTheLifeBack) {
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused join" : "link lost");
    base::ResetGlobals();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    auto& record = *SVC::PlayerData()->Main;
    record.Stamina = 3;
    std::vector<std::unique_ptr<RoomPeer>> peers;
    if (refused) {
      // The game picks this room from the list; another player takes its place first.
      ASSERT_TRUE(peers.emplace_back(std::make_unique<RoomPeer>("いち"))->Join("123456"));
      PhotonService::Client().SetLatencyFrames(5);
    }
    ASSERT_NO_FATAL_FAILURE(StartWithLife());
    EXPECT_FLOAT_EQ(record.Stamina, 2);
    if (refused) {
      ASSERT_TRUE(
          RoomPeer::StepUntil([] { return PhotonService::Client().State() == platform::rooms::ClientState::Joining; }));
      ASSERT_TRUE(peers.emplace_back(std::make_unique<RoomPeer>("に"))->Join("123456"));
      ASSERT_TRUE(StepUntilShown("PopupMessage", 120));
      ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/SecondButton"));
    } else {
      ASSERT_TRUE(RoomPeer::StepUntil([] {
        const auto* room = PhotonService::Client().CurrentRoom();
        return room && room->customProperties.count("CreateAt");
      }));
      PhotonService::Client().SetLinkLost(true);
      ASSERT_TRUE(StepUntilShown("PopupMessage", 60 * 12));
      EXPECT_EQ(ui::driver::TextOf("PopupMessage/Panel/Message"), "通信エラーが発生しました\nホームに戻ります");
      ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
    }
    Engine::StepFrames(2);
    EXPECT_FLOAT_EQ(record.Stamina, 3);
    EXPECT_EQ(SavedRecord("lose"), -1);
    ASSERT_TRUE(RoomPeer::StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Home"; }, 60 * 10));
    EXPECT_FLOAT_EQ(SVC::PlayerData()->Main->Stamina, 3);
    peers.clear();
  }
}

}  // namespace
