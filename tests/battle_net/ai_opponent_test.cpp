/*
 * Runs matches of a lone player against the AI opponent and checks when it joins, when it claims a
 * question and what a claim scores, then the choice of bots and the draw of questions. A claim
 * travels through the room's properties: IsAnswer and IsAnswerUUID are set first, and after the
 * answer time the question number and the AI's count go up. The tests steer the AI through the
 * fake driver's bot, timer and flags, and step frames between a change and its check.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/log/log.h"
#include "battle_net/bot_choice.h"
#include "battle_net/question_set.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "support/battle_net_fixture.h"

using engine::Engine;
using R = PhotonRoomCustomPropertyType;

namespace {

class AiOpponent : public BattleNetFixture {
 protected:
  // Alone in a room until the AI opponent has joined and answering is open.
  engine::Ref<PlayerPhotonView> AiInPlay(engine::Ref<PhotonScene>& driver) {
    driver = StartMatch();
    // ASSERT macros need a function that returns void, so these checks are non-fatal. The caller
    // gets an empty Ref when the AI did not join and must test it before use.
    EXPECT_TRUE(StepUntilPlay(driver));
    EXPECT_EQ(PhotonService::PlayerList.size(), 2u);
    driver->StartGame();
    return PhotonService::PlayerList.size() == 2 ? PhotonService::PlayerList[1] : engine::Ref<PlayerPhotonView>();
  }
};

TEST_F(AiOpponent, JoinsAtTheFirstPollInPlayAfterTheMatchingWait) {
  auto driver = StartMatch();
  const double joinedAt = engine::Time::Now();
  ASSERT_TRUE(StepUntil([] { return PhotonService::PlayerList.size() == 2; }, 400));
  const double waited = engine::Time::Now() - joinedAt;
  // The join happens at a poll, not at an exact time, so the wait may differ from MatchingWaitTime
  // by a second either way, with a tenth more at the upper end.
  EXPECT_GE(waited, PhotonParams::MatchingWaitTime - 1.0);
  EXPECT_LE(waited, PhotonParams::MatchingWaitTime + 1.0 + 0.1);
  EXPECT_TRUE(driver->IsGame);
  EXPECT_EQ(driver_.matchingEffects, 1);
  auto ai = PhotonService::PlayerList[1];
  EXPECT_EQ(ai->Name(), "たろう");
  EXPECT_EQ(ai->UserRank(), driver_.bot->Rank);
  EXPECT_TRUE(engine::Guid::IsWellFormed(ai->UserId()));
  // Hidden and closed once in play.
  Engine::StepFrames(3);
  EXPECT_FALSE(Client().CurrentRoom()->options.isOpen);
  EXPECT_FALSE(Client().CurrentRoom()->options.isVisible);
}

// A join that reaches the service in the frame after the poll that made the AI's view, while
// the room's close is still on its way: the match stays the player and the AI.
TEST_F(AiOpponent, AJoinAsPlayBeginsTakesNoPartBesideTheAi) {
  auto& late = NewPeer("おそい");
  late.Client().Connect(LEXIQUOR_APP_VERSION);
  ASSERT_TRUE(StepUntil([&] { return late.Client().IsConnectedAndReady(); }));
  auto driver = StartMatch();
  // Set only once the match has started: the delay holds back the room's close long enough for the
  // late join to get in first.
  Client().SetLatencyFrames(3);
  ASSERT_TRUE(StepUntilPlay(driver));
  ASSERT_EQ(PhotonService::PlayerList.size(), 2u);
  const std::string room = Client().CurrentRoom()->name;
  platform::rooms::RoomOptions options;
  options.maxPlayers = PhotonParams::MaxRoomPlayers;
  late.Client().JoinOrCreateRoom(room, options);
  // A failure here means the race did not come about, so the checks below would have tested
  // nothing.
  ASSERT_TRUE(StepUntil([&] { return late.Client().InRoom(); }, 10)) << "the join did not race the close";
  ASSERT_TRUE(StepUntil([] { return Client().CurrentRoom()->PlayerCount() == 2; }, 30));
  Engine::StepFrames(30);

  // The room now counts two people, yet the list holds the local player and the AI. The late
  // player has no view in it, and the server holds just two room objects.
  ASSERT_EQ(PhotonService::PlayerList.size(), 2u);
  EXPECT_TRUE(PhotonService::PlayerList[0]->IsLocalPlayer());
  EXPECT_EQ(PhotonService::PlayerList[1]->Name(), "たろう");
  EXPECT_EQ(platform::rooms::Service().Server().FindRoom(LEXIQUOR_APP_VERSION, room)->objects.size(), 2u);
  // Its leaving is no withdrawal of the opponent.
  late.Client().Disconnect();
  Engine::StepFrames(30);
  EXPECT_FALSE(driver_.enemySurrender);
  EXPECT_FALSE(driver->IsGameEnd);
  EXPECT_EQ(driver_.nextQuestions, 0);
}

TEST_F(AiOpponent, AnswersAtItsRateAndAlwaysRight) {
  const struct {
    int rate;
    float thinkTime;
    bool answers;
  } cases[] = {{100, 0.0f, true}, {100, 0.5f, true}, {0, 0.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " / " + std::to_string(c.thinkTime));
    // Every case needs a fresh game, but gtest calls SetUp once per test. The globals and the fake
    // driver are therefore reset and SetUp is run again by hand, before the bot of the case is put
    // in.
    base::ResetGlobals();
    driver_ = FakeQuestionDriver{};
    SetUp();
    driver_.bot = Bot(c.rate, c.thinkTime);
    engine::Ref<PhotonScene> driver;
    auto ai = AiInPlay(driver);
    ASSERT_TRUE(ai);
    // A think time below one frame acts every frame: the claim comes within a frame or two.
    Engine::StepFrames(2);
    EXPECT_EQ(Room<bool>(R::IsAnswer), c.answers);
    EXPECT_EQ(Room<std::string>(R::IsAnswerUUID), c.answers ? ai->UserId() : "");
    EXPECT_EQ(driver_.bannerShown, c.answers);
    // The claim is held for kAiAnswerSeconds before it scores, and the extra 1.5 seconds let the
    // result come through. At rate 100 the question number goes from 0 to exactly 1; at rate 0 it
    // stays 0.
    Engine::StepSeconds(PlayerPhotonView::kAiAnswerSeconds + 1.5);
    EXPECT_EQ(Room<std::int32_t>(R::QuestionNumber), c.answers ? 1 : 0);
    EXPECT_EQ(ai->CorrectAnsweredCount(), c.answers ? 1 : 0);
    EXPECT_EQ(driver_.nextQuestions, c.answers ? 1 : 0);
    EXPECT_TRUE(ai->IsAI());
  }
}

TEST_F(AiOpponent, NeverClaimsOutsideItsWindowNorOverTheHumansClaim) {
  driver_.bot = Bot(100, 0);
  engine::Ref<PhotonScene> driver;
  auto ai = AiInPlay(driver);
  ASSERT_TRUE(ai);
  // This bot would claim within a frame or two if it could, so five frames without a claimant show
  // that the condition holds it back.
  const auto quiet = [&](const char* what) {
    Engine::StepFrames(5);
    EXPECT_EQ(Room<std::string>(R::IsAnswerUUID), std::string()) << what;
  };
  // Each condition is lifted before the next is set, so every quiet spell has a single cause.
  driver_.examTimer = 8.5f;
  quiet("late on the clock");
  driver_.examTimer = 0;
  driver_.isWaitTime = true;
  quiet("between questions");
  driver_.isWaitTime = false;
  driver_.isBotBlockTime = true;
  quiet("blocked");
  driver_.isBotBlockTime = false;
  // No frame is stepped between the unblocking and this call, so the bot has no chance to claim
  // first.
  driver->SetAnswer(true);
  Engine::StepFrames(5);
  EXPECT_EQ(Room<std::string>(R::IsAnswerUUID), LocalUserId());
}

TEST_F(AiOpponent, AClaimThatLosesToTheHumansScoresNothing) {
  driver_.bot = Bot(100, 0);
  engine::Ref<PhotonScene> driver;
  auto ai = AiInPlay(driver);
  ASSERT_TRUE(ai);
  // The buzz is on its way when the AI's tick of the next frame claims.
  Client().SetLatencyFrames(2);
  driver->SetAnswer(true);
  Engine::Step();
  // Proves that the AI did claim; without it the checks below would also pass when no race took
  // place.
  EXPECT_TRUE(base::log::Contains("AI更新"));
  Engine::StepSeconds(PlayerPhotonView::kAiAnswerSeconds + 3);
  EXPECT_EQ(Room<std::string>(R::IsAnswerUUID), LocalUserId());
  EXPECT_EQ(ai->CorrectAnsweredCount(), 0);
  EXPECT_EQ(Room<std::int32_t>(R::QuestionNumber), 0);
}

TEST_F(AiOpponent, ARankWithoutBotsFallsBackToTheNearestRank) {
  std::vector<BotEntity> bots;
  for (int rank : {91, 91, 93, 95}) bots.push_back(Bot(10, 1, rank));
  // All bots of the nearest rank are returned, and a tie goes to the higher rank: 92 is one away
  // from both 91 and 93 and gets 93. Wishes beyond either end get the end rank, so 85 gives both
  // bots of 91 and 100 gives the one of 95.
  const struct {
    int wanted;
    int rank;
    std::size_t count;
  } cases[] = {{93, 93, 1}, {91, 91, 2}, {85, 91, 2}, {100, 95, 1}, {92, 93, 1}, {94, 95, 1}};
  for (const auto& c : cases) {
    const auto chosen = NearestRankBots(bots, c.wanted);
    ASSERT_EQ(chosen.size(), c.count) << c.wanted;
    for (const auto& bot : chosen) EXPECT_EQ(bot.Rank, c.rank) << c.wanted;
  }
  EXPECT_TRUE(NearestRankBots({}, 90).empty());
  // The shipped bots cover ranks 91 to 100; every grade finds one.
  for (int wanted : {1, 50, 90, 100}) EXPECT_FALSE(NearestRankBots(Master().BotList, wanted).empty()) << wanted;
}

TEST_F(AiOpponent, TheDrawIsBoundedByTheMarkedRowsAndShortDataIsReportedAtLoad) {
  const auto drawn = question_set::Draw(Master());
  ASSERT_TRUE(drawn);
  const auto ids = question_set::ParseIds(drawn->ids, Master());
  ASSERT_TRUE(ids);
  // The set drops repeats, so a size of 20 shows that no question is drawn twice.
  EXPECT_EQ(std::set<int>(ids->begin(), ids->end()).size(), 20u);
  for (std::size_t slot = 5; slot < 8; ++slot)
    EXPECT_EQ(PelbinExtensions::GetData(Master().ExamList, (*ids)[slot]).Pickup, "●") << slot;
  // Slots 8 to 19 are twelve questions, all from rows marked BlockPickup, so the draw needs at
  // least twelve such rows.
  for (std::size_t slot = 8; slot < 20; ++slot)
    EXPECT_EQ(PelbinExtensions::GetData(Master().ExamList, (*ids)[slot]).BlockPickup, "●") << slot;

  // Works on a copy, which leaves the master data itself unchanged. The loop keeps the first
  // eleven marks and blanks the rest, one short of the twelve slots.
  auto shortData = std::make_shared<GameMaster>(Master());
  int kept = 0;
  for (auto& row : shortData->ExamList)
    if (row.BlockPickup == "●" && ++kept > 11) row.BlockPickup = "";
  SVC::MasterData()->MasterData = shortData;
  EXPECT_FALSE(question_set::Draw(*shortData));  // ends, with no twelfth row to find
  base::log::Clear();
  // The shortage is logged as soon as the match starts, but the match still goes into play, and
  // the player gets the error notice there.
  auto driver = StartMatch();
  EXPECT_TRUE(base::log::Contains("BlockPickup 11件", base::log::Level::Error));
  ASSERT_TRUE(StepUntilPlay(driver));
  ASSERT_TRUE(StepUntil([] { return ui::driver::IsShown("PopupMessage"); }, 10));
  EXPECT_EQ(Shown("PopupMessage/Panel/Message"), "通信エラーが発生しました\nホームに戻ります");
}

}  // namespace
