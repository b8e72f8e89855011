/*
 * Checks how a RoomClient moves between its connection states and in which frame it reports each
 * change. The tests step engine frames by hand, so a call, the service's answer and the callback
 * that follows can be pinned to exact frames. Recorders from RoomEvents::On keep the event names,
 * frames and payloads in order, and they count from the moment they are attached. Clients share
 * one service, which some tests query directly to compare its view with theirs. Lost links,
 * latency, jitter and skewed device clocks are set client by client.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/time/wall_clock.h"
#include "platform/rooms/game_rooms.h"
#include "support/room_fixture.h"

using namespace platform::rooms;
using engine::Engine;
using engine::Time::FrameCount;

using RoomConnection = RoomFixture;

TEST_F(RoomConnection, CallbacksArriveInALaterFrameNeverInsideTheCall) {
  auto& host = Connected();
  host.JoinOrCreateRoom("100001", {.maxPlayers = 2});
  ASSERT_TRUE(StepUntil([&] { return host.InRoom(); }));

  auto& client = NewClient();
  auto events = RoomEvents::On(client);
  const auto called = FrameCount();
  ASSERT_TRUE(client.Connect("1.0"));
  EXPECT_TRUE(events->events.empty());
  Engine::Step();
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"Connected", "ConnectedToMaster"}));
  // With the call made in frame N, the event must carry frame N + 1: not N, which would mean it
  // ran inside Connect, and not a later one.
  EXPECT_EQ(events->events[0].frame, called + 1);

  events->Clear();
  ASSERT_TRUE(client.JoinLobby());
  EXPECT_TRUE(events->events.empty());
  Engine::Step();
  // the whole list right after the join
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"JoinedLobby", "RoomList"}));
  ASSERT_EQ(events->roomLists.at(0).size(), 1u);
  EXPECT_EQ(events->roomLists[0][0].name, "100001");
  EXPECT_EQ(events->roomLists[0][0].playerCount, 1);
  EXPECT_EQ(events->roomLists[0][0].maxPlayers, 2);

  // and again on every change
  auto& other = Connected();
  // A second room brings a complete new list, not just the difference, so its size is 2 and not 1.
  other.JoinOrCreateRoom("100002");
  ASSERT_TRUE(StepUntil([&] { return events->roomLists.size() == 2; }));
  EXPECT_EQ(events->roomLists[1].size(), 2u);
  host.SetRoomOpen(false);
  ASSERT_TRUE(StepUntil([&] { return events->roomLists.size() == 3; }));
  // Closing a room does not unlist it: 100001 keeps its place at index 0 and only its isOpen flag
  // changes.
  EXPECT_FALSE(events->roomLists[2][0].isOpen);

  events->Clear();
  client.JoinOrCreateRoom("100002");
  EXPECT_TRUE(events->events.empty());
  ASSERT_TRUE(StepUntil([&] { return client.InRoom(); }));
  // Going straight from the lobby into a room yields JoinedRoom alone, with no separate event for
  // leaving the lobby.
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"JoinedRoom"}));
}

// Each case's reach function brings a fresh client into one state, and the same checks then run on
// it. A new state needs only a new row in the table.
TEST_F(RoomConnection, DisconnectCompletesInTheNextFrameFromEveryState) {
  struct Case {
    const char* state;
    std::function<void(RoomClient&)> reach;
  };
  auto connect = [](RoomClient& c) {
    c.Connect("1.0");
    StepUntil([&] { return c.IsConnectedAndReady(); });
  };
  // Captures connect by reference, as do several rows of the table, so these lambdas must stay
  // alive until the loop has ended.
  auto join = [&](RoomClient& c) {
    connect(c);
    c.JoinOrCreateRoom("100001");
    StepUntil([&] { return c.InRoom(); });
  };
  const std::vector<Case> cases = {
      {"connecting", [](RoomClient& c) { c.Connect("1.0"); }},
      {"connecting with the link lost",
       [](RoomClient& c) {
         c.SetLinkLost(true);
         c.Connect("1.0");
         Engine::StepFrames(30);
       }},
      {"connected", connect},
      {"joining the lobby",
       [&](RoomClient& c) {
         connect(c);
         // Latency is raised only after connecting, so the setup stays quick and the lobby's
         // answer is still 5 + 5 frames away when Disconnect is called.
         c.SetLatencyFrames(5);
         c.JoinLobby();
       }},
      {"in the lobby",
       [&](RoomClient& c) {
         connect(c);
         c.JoinLobby();
         StepUntil([&] { return c.InLobby(); });
       }},
      {"joining a room",
       [&](RoomClient& c) {
         connect(c);
         // As with the lobby, the join must still be unanswered when the case ends.
         c.SetLatencyFrames(5);
         c.JoinOrCreateRoom("100001");
       }},
      {"in a room", join},
      {"in a room with the link lost",
       [&](RoomClient& c) {
         join(c);
         c.SetLinkLost(true);
         // Long enough to run on without the service, yet too short for the time out: the loop
         // still expects IsConnected afterwards.
         Engine::StepFrames(60);
       }},
      {"offline", [](RoomClient& c) { c.SetOfflineMode(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    auto& client = NewClient();
    c.reach(client);
    // Attached after reach, so the events of getting into the state are not recorded.
    auto events = RoomEvents::On(client);
    client.Disconnect();
    // The call only asks for the end. Until the next step the client still counts as connected, in
    // the offline case too.
    EXPECT_EQ(events->Count("Disconnected"), 0);
    EXPECT_TRUE(client.IsConnected());
    Engine::Step();
    EXPECT_EQ(client.State(), ClientState::Disconnected);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.OfflineMode());
    EXPECT_EQ(client.CurrentRoom(), nullptr);
    // The cause is the client's own request even where the link was already lost, and it is
    // reported once.
    EXPECT_EQ(events->disconnects, (std::vector<DisconnectCause>{DisconnectCause::DisconnectByClientLogic}));
    client.Disconnect();  // nothing more to end
    // 660 frames leave room for a second Disconnected, from the repeated call or from a late time
    // out, to show itself.
    Engine::StepFrames(60 * 11);
    EXPECT_EQ(events->Count("Disconnected"), 1);
  }
  // Several cases used room 100001; none may leave it behind on the service, not even the one
  // whose link was lost before it disconnected.
  EXPECT_EQ(Service().Server().RoomCount(), 0u);
}

TEST_F(RoomConnection, OfflineModeReportsReadyButJoinsNoLobbyOrRoom) {
  auto& client = NewClient();
  auto events = RoomEvents::On(client);
  ASSERT_TRUE(client.SetOfflineMode(true));
  EXPECT_TRUE(events->events.empty());
  EXPECT_TRUE(client.IsConnected());
  EXPECT_TRUE(client.IsConnectedAndReady());
  Engine::Step();
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"ConnectedToMaster"}));

  EXPECT_FALSE(client.JoinLobby());
  EXPECT_FALSE(client.JoinOrCreateRoom("100001"));
  EXPECT_FALSE(client.Connect("1.0"));  // offline until a disconnect
  // A refused call must stay without effect, so this waits for any late answer before looking at
  // the events again.
  Engine::StepFrames(120);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"ConnectedToMaster"}));
  // Offline mode never reaches the service. This has to be checked before Connected() below adds a
  // real peer.
  EXPECT_EQ(Service().Server().PeerCount(), 0u);

  auto& online = Connected();
  EXPECT_FALSE(online.SetOfflineMode(true));  // only from disconnected
  EXPECT_FALSE(online.OfflineMode());
}

TEST_F(RoomConnection, LatencyHoldsEachPacketBackThatManyFramesEachWay) {
  auto& client = NewClient();
  auto events = RoomEvents::On(client);
  client.SetLatencyFrames(5);
  const auto called = FrameCount();
  client.Connect("1.0");
  ASSERT_TRUE(StepUntil([&] { return events->Count("Connected") == 1; }));
  // The request takes 5 frames to arrive and the answer 5 to return, so Connected comes at called
  // + 10.
  EXPECT_EQ(events->events[0].frame, called + 10);
}

TEST_F(RoomConnection, PacketsThatOvertakeEachOtherAreStillSeenInTheOrderSent) {
  auto& writer = InRoom("100001");
  auto& reader = InRoom("100001");
  auto heard = RoomEvents::On(reader);
  // The writes below are one frame apart, so a jitter of 12 frames on both clients gives later
  // packets the chance to overtake earlier ones.
  writer.SetJitterFrames(12);
  reader.SetJitterFrames(12);
  std::vector<PropertyValue> sent;
  for (int i = 1; i <= 40; ++i) {
    writer.SetRoomProperties({{"QuestionNumber", i}});
    sent.emplace_back(i);  // in place: GCC 12 takes a moved temporary for maybe uninitialised
    Engine::Step();
  }
  // Waiting for 40 separate changes shows that none was lost or merged; the comparison below then
  // shows their order.
  ASSERT_TRUE(StepUntil([&] { return heard->roomChanges.size() == 40; }));
  std::vector<PropertyValue> seen;
  for (const auto& changes : heard->roomChanges) seen.push_back(changes.at("QuestionNumber"));
  EXPECT_EQ(seen, sent);
  EXPECT_EQ(reader.CurrentRoom()->customProperties.at("QuestionNumber"), PropertyValue(40));
}

TEST_F(RoomConnection, ALostLinkIsToldToThePeerAfterTheTimeOut) {
  for (bool masterLost : {false, true}) {
    SCOPED_TRACE(masterLost ? "the master's link" : "the guest's link");
    // Each pass uses its own room, because the first pass leaves a player behind in 100001 who
    // would otherwise be master in the second.
    const std::string name = masterLost ? "100002" : "100001";
    // Whoever enters the empty room first becomes its master, so the order of these two lines
    // matters.
    auto& master = InRoom(name);
    auto& guest = InRoom(name);
    auto& lost = masterLost ? master : guest;
    auto& stays = masterLost ? guest : master;
    auto stayed = RoomEvents::On(stays);
    auto dropped = RoomEvents::On(lost);
    lost.SetLinkLost(true);

    // Brackets the time out: nothing may be heard after 9.5 seconds, and the lost client must have
    // given up by 10.5.
    Engine::StepSeconds(9.5);
    EXPECT_TRUE(stayed->events.empty());
    EXPECT_TRUE(dropped->events.empty());
    Engine::StepSeconds(1);
    EXPECT_EQ(dropped->Names(), (std::vector<std::string>{"LeftRoom", "Disconnected"}));
    EXPECT_EQ(dropped->disconnects.at(0), DisconnectCause::ClientTimeout);
    // The remaining player learns of the loss from the service, perhaps a little after the lost
    // client has given up, so this waits rather than checking at once.
    ASSERT_TRUE(StepUntil([&] { return stayed->Count("PlayerLeft") == 1; }, 60));
    EXPECT_EQ(stays.CurrentRoom()->PlayerCount(), 1);
    EXPECT_TRUE(stays.IsMasterClient());
    // A switch is announced only if the master was lost; a lost guest leaves the master as it was.
    EXPECT_EQ(stayed->Count("MasterSwitched"), masterLost ? 1 : 0);
  }
}

TEST_F(RoomConnection, ALinkBackBeforeTheTimeOutLosesNothing) {
  auto& a = InRoom("100001");
  auto& b = InRoom("100001");
  auto events = RoomEvents::On(b);
  // The link is down for 3 + 3 = 6 seconds, under the time out, and both sides write meanwhile.
  // Those writes must arrive once the link is back.
  b.SetLinkLost(true);
  a.SetRoomProperties({{"QuestionNumber", 1}});
  Engine::StepSeconds(3);
  b.SetLocalPlayerProperties({{"AnswerCount", 1}});
  a.SetRoomProperties({{"IsGameStart", true}});
  Engine::StepSeconds(3);
  b.SetLinkLost(false);
  Engine::StepSeconds(1);
  EXPECT_EQ(b.CurrentRoom()->customProperties, (PropertyTable{{"QuestionNumber", 1}, {"IsGameStart", true}}));
  EXPECT_EQ(a.CurrentRoom()->GetPlayer(b.LocalPlayer().actorNumber)->customProperties,
            (PropertyTable{{"AnswerCount", 1}}));
  EXPECT_EQ(events->Count("Disconnected"), 0);
  // Longer than the time out itself, so silence from before the link's return must not still count
  // against either client.
  Engine::StepSeconds(15);
  EXPECT_TRUE(a.InRoom() && b.InRoom());
}

// The whole process stood still (a suspended laptop): the wall clock has jumped, the game's
// frames have not, and nobody was silent.
TEST_F(RoomConnection, AStallOfTheWholeProcessDropsNoOne) {
  auto& a = InRoom("100001");
  auto& b = InRoom("100001");
  auto heardA = RoomEvents::On(a);
  auto heardB = RoomEvents::On(b);
  const auto before = a.ServerUnixSeconds();
  // The jump of 30 seconds exceeds the time out, so a time out measured by the wall clock would
  // drop both clients during the next steps.
  base::WallClock::Advance(30);
  Engine::StepSeconds(2);
  EXPECT_TRUE(a.InRoom() && b.InRoom());
  EXPECT_EQ(heardA->Count("Disconnected") + heardB->Count("Disconnected"), 0);
  EXPECT_EQ(a.CurrentRoom()->PlayerCount(), 2);
  // The service's clock still tells the time of day.
  EXPECT_GE(a.ServerUnixSeconds() - before, 30);
}

TEST_F(RoomConnection, DevicesWithSkewedClocksAgreeOnTheServicesClock) {
  // Builds a clock that gives Unix milliseconds plus a fixed error. Ticks are divided down first
  // because skew is already in milliseconds: 3'600'000 is an hour fast, -95'000 is 95 seconds
  // slow.
  auto deviceClock = [](std::int64_t skew) {
    return [skew] {
      return (base::WallClock::UtcNow().Ticks() - base::DateTime::kUnixEpochTicks) /
                 base::DateTime::kTicksPerMillisecond +
             skew;
    };
  };
  auto& ahead = Connected({.deviceClock = deviceClock(3'600'000)});
  auto& behind = Connected({.deviceClock = deviceClock(-95'000)});
  // Travel time must not shift the result either: one client gets its packets 3 frames late and is
  // held to the same 20 ms.
  ahead.SetLatencyFrames(3);
  Engine::StepSeconds(3);
  const std::int64_t service = Service().Server().Now();
  EXPECT_NEAR(static_cast<double>(ahead.ServerUnixMilliseconds()), static_cast<double>(service), 20);
  EXPECT_NEAR(static_cast<double>(behind.ServerUnixMilliseconds()), static_cast<double>(service), 20);
  EXPECT_EQ(ahead.ServerUnixSeconds(), behind.ServerUnixSeconds());
}

// Works on the global Client() without the fixture, so it resets the globals itself, first to
// start from nothing and last to leave nothing to later tests.
TEST(GameRoomClient, AGlobalResetEndsTheGamesConnection) {
  base::ResetGlobals();
  Client().Connect("1.0");
  engine::Engine::StepFrames(2);
  ASSERT_TRUE(Client().IsConnectedAndReady());
  ASSERT_EQ(Service().Server().PeerCount(), 1u);
  base::ResetGlobals();
  // No frame is stepped here: unlike Disconnect, a reset ends the connection within the call.
  EXPECT_FALSE(Client().IsConnected());
  EXPECT_EQ(Service().Server().PeerCount(), 0u);
  base::ResetGlobals();
}

namespace {

// Disconnects when first ready, then goes offline when told of the disconnection.
class Reconnector : public RoomEvents {
 public:
  // Keeps only a reference, so the client has to outlive this object.
  explicit Reconnector(RoomClient& client) : client_(client) {}
  void OnConnectedToMaster() override {
    RoomEvents::OnConnectedToMaster();
    // The base has already recorded this event, so the count is 1 the first time. Going offline
    // raises the event again with a count of 2, which ends the chain instead of disconnecting
    // forever.
    if (Count("ConnectedToMaster") == 1) client_.Disconnect();
  }
  void OnDisconnected(DisconnectCause cause) override {
    RoomEvents::OnDisconnected(cause);
    // Offline mode is accepted only from the disconnected state, so the client must already be in
    // that state when this callback runs.
    client_.SetOfflineMode(true);
  }

 private:
  RoomClient& client_;
};

}  // namespace

TEST_F(RoomConnection, ACallMadeInsideACallbackIsAnsweredInALaterFrame) {
  auto& client = NewClient();
  auto events = std::make_shared<Reconnector>(client);
  client.AddCallbackTarget(events);
  client.Connect("1.0");
  ASSERT_TRUE(StepUntil([&] { return events->Count("ConnectedToMaster") == 2; }));
  ASSERT_EQ(events->Names(),
            (std::vector<std::string>{"Connected", "ConnectedToMaster", "Disconnected", "ConnectedToMaster"}));
  // Each answer comes one frame after the callback that asked for it: ready in frame N,
  // disconnected in N + 1, ready again, now offline, in N + 2.
  EXPECT_EQ(events->events[2].frame, events->events[1].frame + 1);
  EXPECT_EQ(events->events[3].frame, events->events[2].frame + 1);
  EXPECT_TRUE(client.OfflineMode());
}
