/*
 * Plays a two-player match inside one process: the game's own client on one side and a scripted
 * peer on the other, with time advanced by stepping engine frames. The tests bring both sides into
 * play, let each write room or player properties, step until the messages have crossed, and then
 * compare the two copies of the room. Counters in driver_ show what the question screen was told.
 * Latency and jitter settings decide whose message arrives first, so they must be set before the
 * writes they are meant to delay.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/log/log.h"
#include "battle_net/question_set.h"
#include "platform/save/save_file.h"
#include "support/battle_net_fixture.h"

using engine::Engine;
using R = PhotonRoomCustomPropertyType;
using P = PhotonPlayerCustomPropertyType;
using platform::rooms::PropertyValue;

namespace {

class MatchPlay : public BattleNetFixture {
 protected:
  // The game made the room; the peer joined it and play has begun on both sides.
  RoomPeer& InPlayWithPeer(engine::Ref<PhotonScene>& driver) {
    driver = StartMatch();
    auto& peer = PeerInGamesRoom();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a reference. A test therefore runs on even if play was not reached.
    EXPECT_TRUE(StepUntilPlay(driver));
    peer.BeginPlay();
    driver->StartGame();
    // Gives the start messages of both sides time to be delivered, so a test begins with the two
    // copies of the room settled.
    Engine::StepFrames(3);
    return peer;
  }
  static int LocalInt(P key) {
    return PhotonPlayerExtension::GetCustomProperty<std::int32_t>(PhotonPlayerExtension::LocalPlayer(), key);
  }
};

TEST_F(MatchPlay, BothSidesSeeTheSameTwentyQuestions) {
  engine::Ref<PhotonScene> driver;
  auto& peer = InPlayWithPeer(driver);
  EXPECT_EQ(driver_.matchingEffects, 1);

  const auto ids = driver->GetQuestions();
  ASSERT_EQ(ids.size(), 20u);
  // A set drops duplicates, so a size of 20 proves that no question is drawn twice.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 20u);
  EXPECT_EQ(peer.Room<std::string>("QuestionSettings"), Room<std::string>(R::QuestionSettings));
  EXPECT_EQ(peer.Room<std::string>("QuestionTypes"), "0,1,0,1,0,2,2,2,3,3,3,3,3,3,3,3,3,3,3,3");
  driver->SetGame();
  // SetGame turns the shared text back into kinds and hands them to the question screen; the
  // result must equal the built-in order, entry by entry.
  EXPECT_EQ(driver_.answerTypes, std::vector<QuestionKind>(question_set::kKinds.begin(), question_set::kKinds.end()));
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
}

TEST_F(MatchPlay, OfTwoBuzzesInOneFrameExactlyOneWinsAndTheLoserLearnsIt) {
  for (const bool gameFirst : {true, false}) {
    SCOPED_TRACE(gameFirst ? "the game's buzz arrives first" : "the peer's buzz arrives first");
    // gtest sets the fixture up once per test, so the second pass has to reset the globals and the
    // fake driver and run SetUp itself. Otherwise the first pass's room and counters would leak
    // into it.
    base::ResetGlobals();
    driver_ = FakeQuestionDriver{};
    SetUp();
    engine::Ref<PhotonScene> driver;
    auto& peer = InPlayWithPeer(driver);
    // Drops the events of joining and starting, so that the refusals counted below come from this
    // buzz alone.
    peer.events->Clear();
    (gameFirst ? peer.Client() : Client()).SetLatencyFrames(3);
    // Both claims are made in the same frame, and the three-frame delay on one client decides the
    // order. With gameFirst the peer is delayed, so the game's claim is the one that finds the
    // right free.
    driver->SetAnswer(true);
    peer.Claim();
    Engine::StepFrames(10);

    const auto holder = Room<std::string>(R::IsAnswerUUID);
    EXPECT_EQ(holder, gameFirst ? LocalUserId() : peer.UserId());
    EXPECT_EQ(peer.Room<std::string>("IsAnswerUUID"), holder);
    EXPECT_EQ(driver_.answerRightLost, gameFirst ? 0 : 1);
    EXPECT_EQ(driver_.bannerShown, !gameFirst);
    EXPECT_EQ(peer.events->refusals.size(), gameFirst ? 1u : 0u);

    // Only the holder gives the right back.
    auto releaseBy = [&](bool game) { game ? driver->SetAnswer(false) : peer.Release(); };
    // The loser tries first: with gameFirst this is releaseBy(false), the peer's release, and the
    // holder must stay as it was. The next call is the holder's own release.
    releaseBy(!gameFirst);
    Engine::StepFrames(10);
    EXPECT_EQ(Room<std::string>(R::IsAnswerUUID), holder);
    releaseBy(gameFirst);
    Engine::StepFrames(10);
    EXPECT_EQ(Room<std::string>(R::IsAnswerUUID), "");
    EXPECT_FALSE(driver_.bannerShown);
  }
}

TEST_F(MatchPlay, TheQuestionNumberOnlyRises) {
  engine::Ref<PhotonScene> driver;
  auto& peer = InPlayWithPeer(driver);
  // Both clocks run out in the same frame: the question closes once.
  driver->UpdateQuestion();
  // Both sides raise from 0 to 1. If each raise simply added one, the room would end at 2 and a
  // question would be skipped.
  peer.RaiseQuestion();
  Engine::StepFrames(5);
  EXPECT_EQ(Room<std::int32_t>(R::QuestionNumber), 1);
  EXPECT_EQ(peer.Room<std::int32_t>("QuestionNumber"), 1);
  EXPECT_EQ(driver->GetQuestionCount(), 1);
  EXPECT_EQ(driver_.nextQuestions, 1);
  EXPECT_EQ(LocalInt(P::AnswerCount), 1);

  // A correct answer closes the question by itself: the number goes from 1 to 2 and both the
  // answer count and the correct count rise by one.
  driver->Correct();
  Engine::StepFrames(5);
  EXPECT_EQ(Room<std::int32_t>(R::QuestionNumber), 2);
  EXPECT_EQ(LocalInt(P::CorrectAnswerCount), 1);
  EXPECT_EQ(LocalInt(P::AnswerCount), 2);
  EXPECT_EQ(driver_.nextQuestions, 2);

  // A raise from a number this client has not heard is past is refused, never a step back.
  Client().SetLatencyFrames(6);
  for (int i = 0; i < 2; ++i) {
    // The peer moves the room from 2 to 3 and then to 4. Only four frames pass, fewer than the
    // game's latency of six, so the game still believes that the number is 2.
    peer.RaiseQuestion();
    Engine::StepFrames(2);
  }
  // The game raises from its stale 2, which would put 3 over the room's 4. The refusal leaves 4 on
  // both sides once the delayed messages are in.
  driver->UpdateQuestion();
  Engine::StepFrames(30);
  EXPECT_EQ(peer.Room<std::int32_t>("QuestionNumber"), 4);
  EXPECT_EQ(Room<std::int32_t>(R::QuestionNumber), 4);
  EXPECT_EQ(driver->GetQuestionCount(), 4);
}

// Here the peer owns the room and is two questions ahead before the game enters it.
TEST_F(MatchPlay, ALateFirstPollInPlayNeverTakesTheQuestionNumberBack) {
  auto& peer = NewPeer();
  ASSERT_TRUE(peer.Join("246810"));
  peer.StampCreateAt(60);
  peer.BeginPlay();
  Engine::StepFrames(2);
  peer.RaiseQuestion();
  Engine::StepFrames(2);
  peer.RaiseQuestion();
  Engine::StepFrames(2);
  auto driver = StartMatch();
  // A guest does not begin play until it has a view of its own, so the views must exist before the
  // wait below.
  peer.MakeViews(LocalUserId(), kLocalName);
  ASSERT_TRUE(StepUntilPlay(driver));
  Engine::StepFrames(5);
  // A first poll that wrote a starting number of 0 would show up here as a value below 2.
  EXPECT_EQ(peer.Room<std::int32_t>("QuestionNumber"), 2);
  EXPECT_EQ(Room<std::int32_t>(R::QuestionNumber), 2);
}

TEST_F(MatchPlay, AWriteSendsOnlyItsKeySoAPeersWriteOfAnotherKeyStays) {
  engine::Ref<PhotonScene> driver;
  auto& peer = InPlayWithPeer(driver);
  Client().SetLatencyFrames(4);
  peer.events->Clear();
  peer.RaiseQuestion();
  // One frame sends the raise off, but with a latency of four it has not reached the game, whose
  // own copy still holds 0.
  Engine::Step();
  driver->StartGame();  // written while the peer's raise is on its way here
  Engine::StepFrames(15);
  // Had StartGame sent the whole table, its stale 0 would have replaced the peer's 1.
  EXPECT_EQ(peer.Room<std::int32_t>("QuestionNumber"), 1);
  EXPECT_EQ(Room<std::int32_t>(R::QuestionNumber), 1);
  EXPECT_EQ(peer.Room<bool>("IsGameStart"), true);
  EXPECT_EQ(driver_.nextQuestions, 1);
  // The number was never taken back on the way.
  ASSERT_FALSE(peer.events->roomChanges.empty());
  // The final values alone would miss a number that fell to 0 and recovered, so each change the
  // peer heard is checked as well.
  for (const auto& change : peer.events->roomChanges) {
    if (change.count("QuestionNumber")) {
      EXPECT_EQ(change.at("QuestionNumber"), PropertyValue(1));
    }
  }
}

TEST_F(MatchPlay, OnlyTheLocalPlayersTableIsWrittenAndWrongTypesReadAsDefaults) {
  engine::Ref<PhotonScene> driver;
  auto& peer = InPlayWithPeer(driver);
  const int peerActor = peer.Client().LocalPlayer().actorNumber;
  // This is the peer as the game's client sees it, a different object from the peer's own local
  // player.
  const auto* opponent = Client().CurrentRoom()->GetPlayer(peerActor);
  PhotonPlayerExtension::SetCustomProperty(opponent, P::Name, std::string("のっとり"));
  EXPECT_TRUE(base::log::Contains("is not the local player", base::log::Level::Warning));
  Engine::StepFrames(3);
  EXPECT_EQ(PhotonPlayerExtension::Name(Client().CurrentRoom()->GetPlayer(peerActor)), peer.Name());

  // A peer may put what it likes into its own table and the room's, so the reader has to cope:
  // text where an integer is expected reads as 0, and the number 5 where a bool is expected reads
  // as false.
  peer.Client().SetLocalPlayerProperties({{"CorrectAnswerCount", std::string("99")}});
  peer.Client().SetRoomProperties({{"IsAnswerJudge", 5}});
  Engine::StepFrames(3);
  // Cleared after delivery and before the reads, so the warnings checked below come from reading
  // the values.
  base::log::Clear();
  EXPECT_EQ(PhotonPlayerExtension::GetCustomProperty<std::int32_t>(Client().CurrentRoom()->GetPlayer(peerActor),
                                                                   P::CorrectAnswerCount),
            0);
  EXPECT_EQ(Room<bool>(R::IsAnswerJudge), false);
  EXPECT_TRUE(base::log::Contains("fail to get player property value", base::log::Level::Warning));
  EXPECT_TRUE(base::log::Contains("fail to get room property value", base::log::Level::Warning));
}

TEST_F(MatchPlay, AMalformedQuestionSetFromThePeerEndsTheMatchAsANetworkError) {
  // The first three cases break the ids: too few, one out of range, one not a number. The last two
  // have good ids but end in the kinds 5 and -1, outside the 0 to 3 of a valid list.
  const struct {
    std::string ids;
    std::string kinds;
  } cases[] = {
      {"1,2,3", "0,1,0,1,0,2,2,2,3,3,3,3,3,3,3,3,3,3,3,3"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,9999", "0,1,0,1,0,2,2,2,3,3,3,3,3,3,3,3,3,3,3,3"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,x", "0,1,0,1,0,2,2,2,3,3,3,3,3,3,3,3,3,3,3,3"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", "0,1,0,1,0,2,2,2,3,3,3,3,3,3,3,3,3,3,3,5"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", "0,1,0,1,0,2,2,2,3,3,3,3,3,3,3,3,3,3,3,-1"},
  };
  int room = 111110;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ids + " / " + c.kinds);
    auto& peer = NewPeer();
    // Each case gets a room name of its own, from 111111 to 111115, so that it cannot meet the
    // room of the case before.
    ASSERT_TRUE(peer.Join(std::to_string(++room)));
    peer.StampCreateAt(60);
    peer.BeginPlay();
    peer.Client().SetRoomProperties({{"QuestionSettings", c.ids}, {"QuestionTypes", c.kinds}});
    Engine::StepFrames(2);
    auto driver = StartMatch();
    peer.MakeViews(LocalUserId(), kLocalName);
    ASSERT_TRUE(StepUntilPlay(driver));
    EXPECT_EQ(Room<std::string>(R::QuestionSettings), c.ids);  // the peer's set, not redrawn
    driver->SetGame();
    const auto ids = driver->GetQuestions();
    // The size here counts characters, not ids: "1,2,3" has 5, while the full list from 1 to 20
    // has 50. For the two cases with bad kinds nothing is claimed about the ids.
    const bool idsBad = c.ids.find("9999") != std::string::npos || c.ids.size() < 20 || c.ids.back() == 'x';
    if (idsBad) {
      EXPECT_TRUE(ids.empty());
    }
    ASSERT_TRUE(StepUntil([] { return ui::driver::IsShown("PopupMessage"); }, 10));
    EXPECT_EQ(Shown("PopupMessage/Panel/Message"), "通信エラーが発生しました\nホームに戻ります");
    EXPECT_TRUE(StepUntil([] { return !Client().IsConnected(); }, 10));
    EXPECT_FALSE(platform::save::KeyExists(PhotonParams::BattlePath + "lose"));
    // The notice and the driver must be gone before the next case, or its wait for a popup would
    // be met by this one. The step lets the destruction take effect.
    engine::Destroy(driver->Owner());
    engine::Destroy(ui::driver::Find("PopupMessage"));
    Engine::Step();
  }
}

TEST_F(MatchPlay, OutOfOrderAndDelayedMessagesStillCloseEachQuestionOnce) {
  engine::Ref<PhotonScene> driver;
  auto& peer = InPlayWithPeer(driver);
  Client().SetLatencyFrames(3);
  Client().SetJitterFrames(6);
  peer.Client().SetJitterFrames(6);
  for (int question = 1; question <= 4; ++question) {
    SCOPED_TRACE(question);
    // Odd questions are answered by the game. On even ones the peer buzzes and then both sides
    // raise the number, which must still count once.
    if (question % 2) {
      driver->SetAnswer(true);
      Engine::StepFrames(20);
      // The claim has to be settled before it is released, or the release could overtake it.
      ASSERT_EQ(peer.Room<std::string>("IsAnswerUUID"), LocalUserId());
      driver->SetAnswer(false);
      driver->Correct();
    } else {
      peer.Claim();
      Engine::StepFrames(20);
      EXPECT_TRUE(driver_.bannerShown);
      peer.Release();
      peer.RaiseQuestion();
      driver->UpdateQuestion();  // the game's clock runs out meanwhile
    }
    Engine::StepFrames(30);
    EXPECT_EQ(driver->GetQuestionCount(), question);
    EXPECT_EQ(peer.Room<std::int32_t>("QuestionNumber"), question);
  }
  EXPECT_EQ(driver_.nextQuestions, 4);
  EXPECT_EQ(LocalInt(P::AnswerCount), 4);
  // Questions 1 and 3 were answered correctly by the game; 2 and 4 count as answered only.
  EXPECT_EQ(LocalInt(P::CorrectAnswerCount), 2);
}

}  // namespace
