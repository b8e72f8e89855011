/*
 * Checks how the game finds an opponent: choosing a room name, joining or creating the room,
 * waiting for player views, and falling back to offline rooms. The driver's GameStart sets the
 * path off, and the tests follow it through the client's state, the CreateAt stamp that times the
 * start of play, and the notice shown when something fails. Scripted peers take places, stamp
 * rooms and make views at chosen moments. Where a race matters, the latency is set before
 * GameStart so that the peer can act in between.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/log/log.h"
#include "battle_net/photon_service.h"
#include "battle_net/text_information.h"
#include "platform/rooms/game_rooms.h"
#include "support/battle_net_fixture.h"
#include "support/dead_port.h"

using engine::Engine;
using platform::rooms::RoomInfo;
using R = PhotonRoomCustomPropertyType;

namespace {

class Matchmaking : public BattleNetFixture {
 protected:
  // The connection fell back to offline mode: the notice, no loss, and its OK goes home.
  void ExpectOfflineNoticeAndNoLoss() {
    EXPECT_TRUE(Client().OfflineMode());
    EXPECT_EQ(PhotonNetworkExtension::GetConnectState(), PhotonConnectState::Offline);
    EXPECT_EQ(Shown("PopupMessage/Panel/Message"), "サーバーに接続できませんでした\nホームに戻ります");
    EXPECT_FALSE(platform::save::KeyExists(PhotonParams::BattlePath + "lose"));
    // An ASSERT in a helper leaves the helper and not the test, so callers use this as their last
    // step.
    ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Home"; }));
  }
};

TEST_F(Matchmaking, RoomNameIsTheFirstOpenRoomWithAPlaceElseSixNewDigits) {
  struct Case {
    std::vector<RoomInfo> rooms;
    std::string chosen;  // "" for a new name
  };
  // The second list has no usable room: one is closed with a place left, the other open but full.
  // In the third the first room is full and the next two both qualify, so the earlier one wins.
  const std::vector<Case> cases = {
      {{}, ""},
      {{{"111111", 1, 2, false}, {"222222", 2, 2, true}}, ""},
      {{{"111111", 2, 2, true}, {"222222", 1, 2, true}, {"333333", 1, 2, true}}, "222222"},
  };
  for (const auto& c : cases) {
    const std::string name = PhotonNetworkExtension::GenerateRoomName(c.rooms);
    if (c.chosen.empty()) {
      // A new name cannot be predicted, so its form is checked, and that it does not collide with
      // a listed room.
      ASSERT_EQ(name.size(), 6u);
      EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
      for (const auto& room : c.rooms) EXPECT_NE(name, room.name);
    } else {
      EXPECT_EQ(name, c.chosen);
    }
  }
  // Choosing a name also reports the length of the list; the last case had three rooms.
  EXPECT_EQ(TextInformation::Queue.back(), "roomCount:3");
}

TEST_F(Matchmaking, TwoPlayersMeetInOneRoomThatTheCreatorStamps) {
  auto driver = StartMatch();
  const auto* room = Client().CurrentRoom();
  EXPECT_EQ(room->options.maxPlayers, 2);
  EXPECT_EQ(PhotonNetworkExtension::GetConnectState(), PhotonConnectState::InRoomButLonly);
  ASSERT_TRUE(StepUntil([] { return Room<std::int64_t>(R::CreateAt) > 0; }, 5));
  const auto stamp = Room<std::int64_t>(R::CreateAt);
  // Stamp and clock are in whole seconds and are read at different moments, so a difference of one
  // is allowed.
  EXPECT_LE(std::abs(stamp - PhotonService::NowUnixSeconds()), 1);

  auto& peer = PeerInGamesRoom();
  EXPECT_EQ(peer.Room<std::int64_t>("CreateAt"), stamp);
  ASSERT_TRUE(StepUntil([] { return Client().CurrentRoom()->PlayerCount() == 2; }, 10));
  EXPECT_EQ(PhotonNetworkExtension::GetConnectState(), PhotonConnectState::InRoomAndMatched);
  // The master client (the game) made a view for each of the two players.
  ASSERT_TRUE(StepUntil([] { return PhotonService::PlayerList.size() == 2; }, 10));
  EXPECT_EQ(PhotonService::PlayerList[0]->Name(), kLocalName);
  EXPECT_EQ(PhotonService::PlayerList[1]->Name(), peer.Name());

  auto& late = NewPeer("おそい");
  // The room already holds its two players, so a third must be turned away with the reason
  // RoomFull and must not disturb the pair.
  EXPECT_FALSE(late.Join(room->name));
  EXPECT_EQ(late.events->joinFailures,
            std::vector<std::int16_t>{static_cast<std::int16_t>(platform::rooms::JoinError::RoomFull)});
  EXPECT_EQ(Client().CurrentRoom()->PlayerCount(), 2);
}

TEST_F(Matchmaking, AThirdPlayerIsRefusedAndOffersARetryThatFindsAnotherRoom) {
  auto& first = NewPeer("いち");
  ASSERT_TRUE(first.Join("123456"));
  auto driver = MakeDriver();
  // Slows the join down, which keeps the game in the Joining state long enough for the second peer
  // to take the last place.
  Client().SetLatencyFrames(5);
  driver->GameStart();
  // The game chose the room from a list in which it had a place; another player takes it first.
  ASSERT_TRUE(StepUntil([] { return Client().State() == platform::rooms::ClientState::Joining; }));
  auto& second = NewPeer("に");
  ASSERT_TRUE(second.Join("123456"));

  ASSERT_TRUE(StepUntil([] { return ui::driver::IsShown("PopupMessage"); }));
  EXPECT_EQ(Shown("PopupMessage/Panel/Message"), "対戦部屋に入れませんでした\nもう一度さがしますか?");
  EXPECT_FALSE(Client().InRoom());
  // The server still holds exactly the two peers, so the game's failed join left nothing behind.
  EXPECT_EQ(platform::rooms::Service().Server().FindRoom("1.0", "123456")->players.size(), 2u);
  // A room opens meanwhile; the lobby's new list starts no silent join while the notice waits.
  auto& third = NewPeer("さん");
  ASSERT_TRUE(third.Join("777777"));
  Engine::StepFrames(60);
  EXPECT_FALSE(Client().InRoom());

  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
  ASSERT_TRUE(StepUntil([] { return Client().InRoom(); }));
  // The retry works from the current rooms: 123456 is full, which leaves 777777.
  EXPECT_EQ(Client().CurrentRoom()->name, "777777");
}

// In a room the game did not make, play begins only with a view of its own from the master;
// two views without one are a match that began without it, and the game looks elsewhere.
TEST_F(Matchmaking, AGuestPlaysOnlyWithAViewOfItsOwnAndLeavesARoomWhoseMatchBeganWithoutIt) {
  // Both outcomes start from the same position, a guest waiting in a room with one view; the
  // resets below give each pass a fresh game.
  for (const bool taken : {true, false}) {
    SCOPED_TRACE(taken ? "the master made the AI's view" : "the master made the guest's view late");
    base::ResetGlobals();
    driver_ = FakeQuestionDriver{};
    SetUp();
    auto& peer = NewPeer();
    ASSERT_TRUE(peer.Join("135790"));
    peer.StampCreateAt(60);
    auto driver = StartMatch();
    peer.MakeView({{"UserId", peer.UserId()}, {"Name", peer.Name()}});
    // Three polls pass with the master's view alone. That is neither a start nor a lost place, so
    // the game has to keep waiting.
    Engine::StepFrames(3 * PhotonScene::kPollFrames);
    EXPECT_FALSE(driver->IsGame);
    EXPECT_EQ(driver_.matchingEffects, 0);

    if (!taken) {
      peer.MakeView({{"UserId", LocalUserId()}, {"Name", std::string(kLocalName)}});
      ASSERT_TRUE(StepUntilPlay(driver));
      EXPECT_EQ(driver_.matchingEffects, 1);
      EXPECT_TRUE(Client().InRoom());
      continue;
    }
    // A view for an unknown id fills the second place, so the guest can no longer get one. It has
    // to leave within two polls without having started.
    peer.MakeView({{"UserId", engine::Guid::NewGuid()}, {"Name", std::string("たろう")}});
    ASSERT_TRUE(StepUntil([] { return ui::driver::IsShown("PopupMessage"); }, 2 * PhotonScene::kPollFrames));
    EXPECT_EQ(Shown("PopupMessage/Panel/Message"), "対戦部屋に入れませんでした\nもう一度さがしますか?");
    EXPECT_FALSE(Client().InRoom());
    EXPECT_FALSE(driver->IsGame);
    EXPECT_EQ(driver_.matchingEffects, 0);
    EXPECT_TRUE(PhotonService::PlayerList.empty());
    ASSERT_TRUE(StepUntil([&] { return peer.Client().CurrentRoom()->PlayerCount() == 1; }, 10));
    EXPECT_EQ(peer.events->left.size(), 1u);
    // The guest's own departure must not be taken for the opponent giving up.
    EXPECT_FALSE(driver_.enemySurrender);

    // A retry passes over that room.
    ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
    ASSERT_TRUE(StepUntil([] { return Client().InRoom(); }));
    // The left room has a free place again and would otherwise qualify, so the game must remember
    // to avoid it. Being master client shows that it is now in a room where it is the host.
    EXPECT_NE(Client().CurrentRoom()->name, "135790");
    EXPECT_TRUE(Client().IsMasterClient());
  }
}

TEST_F(Matchmaking, StateFollowsTheStampOnTheServiceClock) {
  EXPECT_EQ(PhotonService::GetGameState(), GameState::Connecting);
  auto driver = StartMatch();
  const auto now = PhotonService::NowUnixSeconds();
  const struct {
    std::int64_t stamp;
    GameState state;
  } cases[] = {{0, GameState::Connecting}, {now - 2, GameState::Matching}, {now - 3, GameState::Gaming}};
  // The cases sit on both sides of the limit: a stamp of 0 is no stamp yet, one 2 seconds old is
  // still matching, and one 3 seconds old is play. No frame is stepped between write and read, so
  // the writer's own copy has to change at once.
  for (const auto& c : cases) {
    PhotonRoomExtension::SetCustomProperty(Client().CurrentRoom(), R::CreateAt, c.stamp);
    EXPECT_EQ(PhotonService::GetGameState(), c.state) << c.stamp;
  }
}

TEST_F(Matchmaking, SkewedDeviceClocksAgreeOnTheServiceClock) {
  // The service runs an hour ahead of the game's device; the peer's device is two hours ahead.
  constexpr std::int64_t kHour = 3'600'000;
  const auto wall = [] {
    return (base::WallClock::UtcNow().Ticks() - base::DateTime::kUnixEpochTicks) / base::DateTime::kTicksPerMillisecond;
  };
  platform::rooms::ServerOptions service;
  service.clock = [wall] { return wall() + kHour; };
  // Must come before the peer and the driver are made, so that both work against this service
  // clock.
  platform::rooms::Configure(service, {});
  platform::rooms::ClientOptions peerDevice;
  peerDevice.deviceClock = [wall] { return wall() + 2 * kHour; };
  auto& peer = NewPeer("さくら", peerDevice);
  ASSERT_TRUE(peer.Join("654321"));
  peer.StampCreateAt();
  Engine::StepFrames(2);

  auto driver = MakeDriver();
  driver->GameStart();
  ASSERT_TRUE(StepUntil([] { return Client().InRoom(); }));
  const double joinedAt = engine::Time::Now();
  peer.MakeViews(LocalUserId(), kLocalName);
  ASSERT_TRUE(StepUntilPlay(driver));
  // The wait may run one second over because stamps are whole seconds, plus 0.1 for frame steps.
  // If device clocks were compared, the peer's stamp would lie two hours ahead of the game and
  // play would not start in this time.
  EXPECT_LE(engine::Time::Now() - joinedAt, PhotonParams::MatchingWaitTime + 1.0 + 0.1);
}

TEST_F(Matchmaking, OfflineWhenTheServiceCannotBeReachedWithANoticeAndNoLoss) {
  auto driver = MakeDriver();
  Client().SetLinkLost(true);
  driver->GameStart();
  // Half a second before the limit the game must still be trying; the fallback may come only after
  // it.
  Engine::StepSeconds(PhotonService::kConnectTimeoutSeconds - 0.5);
  EXPECT_FALSE(Client().OfflineMode());
  ASSERT_TRUE(StepUntil([] { return ui::driver::IsShown("PopupMessage"); }, 120));
  ExpectOfflineNoticeAndNoLoss();
}

// The game's room client made on a server that is not there.
class UnreachableServer : public Matchmaking {
 protected:
  void SetUp() override {
    // The address has to be in the environment before the base set-up runs, so that what is made
    // there already sees it. The member is ready by then, since it is initialised with the fixture
    // object.
    setenv(platform::rooms::kServerSetting, address_.c_str(), 1);
    Matchmaking::SetUp();
  }
  void TearDown() override {
    Matchmaking::TearDown();
    // The environment belongs to the process, so a leftover address would reach the tests that
    // follow.
    unsetenv(platform::rooms::kServerSetting);
  }
  const std::string address_ = "ws://127.0.0.1:" + std::to_string(DeadPort());
};

TEST_F(UnreachableServer, AtTheBattlesStartTheMatchIsPlayedInTheGamesOwnRooms) {
  auto driver = MakeDriver();
  driver->GameStart();
  ASSERT_TRUE(StepUntil([] { return Client().InRoom(); }));
  EXPECT_TRUE(base::log::Contains("the server at " + address_ + " cannot be reached"));
  // The one client on the in-process server is the game itself, so the match really moved there
  // and is not waiting on the dead address.
  EXPECT_EQ(platform::rooms::Service().Server().PeerCount(), 1u);
  EXPECT_FALSE(platform::save::KeyExists(PhotonParams::BattlePath + "lose"));
}

}  // namespace
