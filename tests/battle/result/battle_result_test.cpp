/*
 * Takes matches into play, opens the result screen and checks the verdict, the rows, the saved
 * record and the end of the connection. Init works from the saved record and both players' counts,
 * so tests that need particular values write them after EnterPlay and before Init. What follows
 * Init takes time: pictures load and effects start within frames, and the match's connection ends
 * about a second later. Tests therefore step the engine before they look, and read a saved key as
 * -1 when it was never written.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "core/services/scene_service.h"
#include "core/services/scenes.h"
#include "support/battle_manager_test_peer.h"
#include "support/battle_result_fixture.h"
#include "support/playing_sounds.h"

using engine::Engine;

namespace {

class BattleResult : public BattleResultFixture {
 protected:
  // The file name of the picture row `row` shows once its load has arrived; "" for none.
  std::string PictureOf(size_t row) {
    // The picture arrives some frames after Init, so reading at once could find none. Each link
    // from image to texture is tested for null, which makes a missing picture a failed comparison
    // and not a crash.
    Engine::StepFrames(3);
    const auto image = Result()->_pImages[row];
    if (!image || !image->sprite || !image->sprite->texture) return "";
    return image->sprite->texture->file.filename().string();
  }
  static bool HandlersCleared() {
    auto& target = PhotonService::Instance();
    return target.OnJoinedRoomCB.Empty() && target.OnPlayerEnteredRoomCB.Empty() && target.OnPlayerLeftRoomCB.Empty() &&
           target.OnDisconnectedCB.Empty() && target.OnPhotonCustomRoomPropertiesChangedCB.Empty();
  }
  // The match has fully ended: no handler, no connection, no view, no local player's values.
  static void ExpectMatchEnded() {
    EXPECT_TRUE(HandlersCleared());
    // The connection closes over later frames, so this steps until it is gone before the player
    // list and the property table are read.
    EXPECT_TRUE(StepUntil([] { return !Client().IsConnected(); }, 10));
    EXPECT_TRUE(PhotonService::PlayerList.empty());
    EXPECT_TRUE(Client().LocalPlayer().customProperties.empty());
  }
};

struct VerdictCase {
  const char* name;
  int mine, theirs;
  int win, lose, streak;  // saved before; -1: absent
  const char* judge;
  int winAfter, loseAfter, streakAfter;  // -1: still absent
  const char* record;
  const char* streakLine;
  const char* effect;  // "" for none
};
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

// The fixture comes in through BattleResult and the cases through WithParamInterface, so plain
// TEST_F tests and the case tables share the same helpers.
class ResultVerdict : public BattleResult, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(ResultVerdict, UpdatesTheRecordAndTheStreak) {
  const auto& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterPlay());
  SaveRecord(c.win, c.lose, c.streak);
  SetMine(c.mine, 10);
  SetTheirs(c.theirs, 10);
  // By now the record is saved and the counts are set. In the first case, 7 to 3 on a saved 3
  // wins, 2 losses and streak 1 must give 4, 2 and 2, both in the save and in the lines shown.
  Result()->Init();
  EXPECT_EQ(ResultText("Judge"), c.judge);
  EXPECT_EQ(Saved("win"), c.winAfter);
  EXPECT_EQ(Saved("lose"), c.loseAfter);
  EXPECT_EQ(Saved("continuewin"), c.streakAfter);
  EXPECT_EQ(ResultText("Record"), c.record);
  EXPECT_EQ(ResultText("Streak"), c.streakLine);
  // The effect is looked for one frame after Init. A draw's empty effect equals neither name, so
  // both effects must then be silent.
  Engine::Step();
  for (const char* effect : {"examtrue", "examfail"})
    EXPECT_EQ(EffectPlaying(effect), std::string(effect) == c.effect) << effect;
  EXPECT_TRUE(Result()->_anim->GetBool("IsPlay"));
}

// The streak line starts at two wins: a first win saves a streak of 1 but shows nothing. A loss
// writes 0, and a draw leaves the streak of 3 and its line alone. Absent keys count as 0 on screen
// yet stay absent in the save, so a first win shows 1勝0敗 while "lose" still reads -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultVerdict,
    ::testing::Values(
        VerdictCase{"WinAfterAStreakOfOne", 7, 3, 3, 2, 1, "勝利", 4, 2, 2, "4勝2敗", "2連勝中!", "examtrue"},
        VerdictCase{"FirstWinHasNoStreakLine", 4, 2, -1, -1, -1, "勝利", 1, -1, 1, "1勝0敗", "", "examtrue"},
        VerdictCase{"LossEndsTheStreak", 3, 6, 4, 2, 2, "敗北", 4, 3, 0, "4勝3敗", "", "examfail"},
        VerdictCase{"DrawKeepsTheStreakLine", 5, 5, 4, 2, 3, "引き分け", 4, 2, 3, "4勝2敗", "3連勝中!", ""},
        VerdictCase{"DrawOnANewDeviceSavesNothing", 0, 0, -1, -1, -1, "引き分け", -1, -1, -1, "0勝0敗", "", ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BattleResult, RowsShowEachPlayersNameRightAnswersAndPicture) {
  ASSERT_NO_FATAL_FAILURE(EnterPlay());
  // The opponent's view first: rows follow the list, pictures follow whose view it is.
  std::swap(PhotonService::PlayerList[0], PhotonService::PlayerList[1]);
  SetMine(6, 10);
  auto& ai = PhotonService::PlayerList[0]->CustomProperties;
  // After the swap, entry 0 is the opponent, so its 4 right answers go straight into that entry's
  // table. Its answered count is not set here; the row still ends in /10 because ten is the least
  // the line shows.
  PhotonHashtableExtension::Set(ai, PhotonPlayerCustomPropertyType::CorrectAnswerCount, std::int32_t{4});
  Result()->Init();
  EXPECT_EQ(ResultText("Row0/Name"), "たろう");
  EXPECT_EQ(ResultText("Row0/Score"), "正解数:4/10");
  EXPECT_EQ(ResultText("Row1/Name"), kLocalName);
  EXPECT_EQ(ResultText("Row1/Score"), "正解数:6/10");
  EXPECT_EQ(PictureOf(0), "_ankimage3.png");
  EXPECT_EQ(PictureOf(1), "_ankimage9.png");
  EXPECT_EQ(ResultText("Judge"), "勝利");
}

struct CountCase {
  const char* name;
  int mineAnswered, theirsAnswered;
  const char* row0;
  const char* row1;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class RightAnswerLine : public BattleResult, public ::testing::WithParamInterface<CountCase> {};

// The number after the slash starts at ten and only grows from row to row. With 9 and 13 answered,
// row 0 shows 10 and row 1 shows 13; with 12 and 11, row 0 raises it to 12 and row 1 keeps 12.
TEST_P(RightAnswerLine, EndsInTheQuestionsGoneThrough) {
  const auto& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterPlay());
  SetMine(5, c.mineAnswered);
  SetTheirs(2, c.theirsAnswered);
  Result()->Init();
  EXPECT_EQ(ResultText("Row0/Score"), c.row0);
  EXPECT_EQ(ResultText("Row1/Score"), c.row1);
}

// The second row keeps the larger count of the first.
INSTANTIATE_TEST_SUITE_P(Cases, RightAnswerLine,
                         ::testing::Values(CountCase{"TenQuestions", 10, 10, "正解数:5/10", "正解数:2/10"},
                                           CountCase{"FirstRowLonger", 12, 11, "正解数:5/12", "正解数:2/12"},
                                           CountCase{"SecondRowLonger", 9, 13, "正解数:5/10", "正解数:2/13"},
                                           CountCase{"FewerThanTen", 3, 3, "正解数:5/10", "正解数:2/10"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BattleResult, TheOpponentsWithdrawalIsAWinWithTheLocalPlayerFirst) {
  ASSERT_NO_FATAL_FAILURE(EnterPlay());
  std::swap(PhotonService::PlayerList[0], PhotonService::PlayerList[1]);
  SaveRecord(1, 1, 0);
  SetMine(2, 6);
  // By right answers the local player would lose 2 to 8, so the win below can only come from the
  // withdrawal flag. The withdrawal texts replace the counts in both rows.
  SetTheirs(8, 6);
  BattleManagerTestPeer::IsEnemySurrender(*manager_) = true;
  Result()->Init();
  EXPECT_EQ(ResultText("Judge"), "勝利");
  EXPECT_EQ(ResultText("Row0/Name"), kLocalName);
  EXPECT_EQ(ResultText("Row0/Score"), "途中退出により勝利");
  EXPECT_EQ(ResultText("Row1/Name"), "たろう");
  EXPECT_EQ(ResultText("Row1/Score"), "途中退出により敗北");
  EXPECT_EQ(PictureOf(0), "_ankimage9.png");
  EXPECT_EQ(PictureOf(1), "_ankimage3.png");
  EXPECT_EQ(Saved("win"), 2);
  EXPECT_EQ(Saved("lose"), 1);
  EXPECT_EQ(ResultText("Record"), "2勝1敗");
}

TEST_F(BattleResult, PlayersOfTheSameNameAreToldApartByTheirIds) {
  auto bot = Bot(0, 1);
  // With equal names, a lookup by name could pick either player. The 3 to 7 score and the two
  // different pictures show which view each row and the verdict really used. The bot is set before
  // EnterPlay so that the match begins with it.
  bot.Name = kLocalName;
  driver_.bot = bot;
  ASSERT_NO_FATAL_FAILURE(EnterPlay());
  SetMine(3, 10);
  SetTheirs(7, 10);
  Result()->Init();
  EXPECT_EQ(ResultText("Judge"), "敗北");
  EXPECT_EQ(Saved("lose"), 1);
  EXPECT_EQ(ResultText("Row0/Name"), kLocalName);
  EXPECT_EQ(ResultText("Row0/Score"), "正解数:3/10");
  EXPECT_EQ(ResultText("Row1/Name"), kLocalName);
  EXPECT_EQ(ResultText("Row1/Score"), "正解数:7/10");
  EXPECT_EQ(PictureOf(0), "_ankimage9.png");
  EXPECT_EQ(PictureOf(1), "_ankimage3.png");
}

TEST_F(BattleResult, OneSecondAfterTheResultTheMatchsConnectionEnds) {
  ASSERT_NO_FATAL_FAILURE(EnterPlay());
  SetMine(6, 10);
  SetTheirs(4, 10);
  Result()->Init();
  // Just short of the one-second mark the match is still whole, with its handlers, room and both
  // views. The next 0.2 seconds bring the total to 1.1 and cross the mark.
  Engine::StepSeconds(0.9);
  EXPECT_FALSE(PhotonService::Instance().OnDisconnectedCB.Empty());
  EXPECT_TRUE(Client().InRoom());
  EXPECT_EQ(PhotonService::PlayerList.size(), 2u);
  Engine::StepSeconds(0.2);
  ExpectMatchEnded();
  // The planned end must not pass for a surrender: no notice appears, and "lose" is still absent
  // beside the one win.
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
  EXPECT_EQ(Saved("win"), 1);
  EXPECT_EQ(Saved("lose"), -1);
}

struct LateCase {
  const char* name;
  double after;  // seconds after the result showed
  bool pause;    // else the service reports a lost link
};
void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

class OnTheResult : public BattleResult, public ::testing::WithParamInterface<LateCase> {};

TEST_P(OnTheResult, APauseOrALostLinkIsNoSurrender) {
  const auto& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterPlay());
  // The 6 to 4 win turns 2, 0, 2 into 3, 0, 3. A surrender counted on top would add a loss and set
  // the streak to 0, so the three values at the end would show it.
  SaveRecord(2, 0, 2);
  SetMine(6, 10);
  SetTheirs(4, 10);
  Result()->Init();
  Engine::StepSeconds(c.after);
  if (c.pause) {
    Engine::SetApplicationPause(true);
    Engine::SetApplicationPause(false);
  } else {
    // The service's callback is called directly, which reports a time-out at once without waiting
    // for a real one.
    PhotonService::Instance().OnDisconnected(platform::rooms::DisconnectCause::ClientTimeout);
  }
  Engine::StepFrames(5);
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
  EXPECT_EQ(Saved("win"), 3);
  EXPECT_EQ(Saved("lose"), 0);
  EXPECT_EQ(Saved("continuewin"), 3);
}

// The delays lie on both sides of the one-second mark: 0.1 and 0.5 fall while the match's handlers
// are still registered, 2 after they are gone.
INSTANTIATE_TEST_SUITE_P(Cases, OnTheResult,
                         ::testing::Values(LateCase{"PauseAtOnce", 0.1, true},
                                           LateCase{"PauseAfterTheConnectionEnded", 2, true},
                                           LateCase{"LostLinkBeforeTheConnectionEnded", 0.5, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BattleResult, LeavingTheSceneBeforeTheConnectionEndedStillEndsIt) {
  ASSERT_NO_FATAL_FAILURE(EnterPlay());
  SetMine(2, 10);
  SetTheirs(4, 10);
  Result()->Init();
  Engine::StepFrames(10);
  // The scene goes while the one-second delay is still running, so leaving has to end the
  // connection itself.
  engine::SceneManager::LoadSceneAsync("Home");
  Engine::Step();
  ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
  ExpectMatchEnded();
  // Steps past the moment the delayed end was due; nothing more may happen then. The one loss
  // comes from the 2 to 4 result, not from a surrender.
  Engine::StepSeconds(2);
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
  EXPECT_EQ(Saved("lose"), 1);
}

TEST_F(BattleResult, TheButtonsStartANewBattleAndOpenTheRanking) {
  // An empty scene under this name lets the button's scene change be followed without building
  // another battle.
  engine::SceneManager::Register("Battle", [] {});
  ASSERT_NO_FATAL_FAILURE(EnterPlay());
  Result()->Init();
  ASSERT_TRUE(ui::driver::Press(std::string(kResult) + "RankingButton"));
  EXPECT_TRUE(StepUntil([] { return ui::driver::IsShown("PopupBattleRanking"); }, 10));
  ASSERT_TRUE(ui::driver::Press("PopupBattleRanking/Panel/Close"));
  Engine::Step();
  ASSERT_TRUE(ui::driver::Press(std::string(kResult) + "NewBattleButton"));
  EXPECT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Battle"; }, 300));
}

}  // namespace
