/*
 * Plays rooms over real WebSocket links between clients and a server, all inside one process.
 * Nothing moves until the engine steps, so the tests ask for something, step frames until its
 * effect shows and then compare the events each client recorded. NetworkRooms builds clients on
 * one shared service per test; a second service stands for another device where just one link is
 * to be cut. GameRoomsSetting instead goes through the game's own client, whose choice of server
 * depends on an environment variable. Time-outs are set so that each test knows which side ended a
 * connection.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/log/log.h"
#include "engine/assets/templates.h"
#include "engine/game_object.h"
#include "platform/net/tls_client_context.h"
#include "platform/rooms/game_rooms.h"
#include "platform/rooms/network_room_service.h"
#include "platform/rooms/room_client.h"
#include "server/server.h"
#include "server/sessions.h"
#include "support/dead_port.h"
#include "support/engine_fixture.h"
#include "support/room_events.h"
#include "support/running_server.h"
#include "support/test_certificate.h"

using namespace platform::rooms;
using namespace std::chrono_literals;

namespace {

// Steps frames, each about as long as a frame of the game, until `done` holds or `bound` has
// passed on the wall clock.
bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 5s) {
  // The steady clock ignores changes to the system time. `done` is asked before the first step and
  // once more at the end, so a condition that already holds costs no frame, and one met by the
  // last step still counts.
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!done() && std::chrono::steady_clock::now() < until) {
    engine::Engine::Step();
    std::this_thread::sleep_for(2ms);
  }
  return done();
}

// A client whose own time-out cannot end its connection while a test waits: only the link can.
ClientOptions PatientClient() {
  ClientOptions options;
  // Ten minutes, far beyond the few seconds any wait here lasts.
  options.timeoutSeconds = 600;
  return options;
}

// A loopback port where nothing listens (bound, then closed again).
class NetworkRooms : public EngineFixture {
 protected:
  // Clients hold a reference to the service and must go first. The setting is cleared because an
  // environment variable outlives the test and would reach the next one in the same process.
  void TearDown() override {
    clients_.clear();
    service_.reset();
    unsetenv(platform::net::kServerCaSetting);
    EngineFixture::TearDown();
  }

  // The first call fixes the service; later calls use it whatever address they pass, until
  // service_ is reset. The returned reference stays good as more clients come, because the vector
  // moves the unique_ptrs and not the clients.
  RoomClient& NewClient(const std::string& address, ClientOptions options = {}) {
    if (!service_) service_ = std::make_unique<NetworkRoomService>(address);
    return *clients_.emplace_back(std::make_unique<RoomClient>(*service_, std::move(options)));
  }

  // A client in the room `name` of the server at `address`, with the events it reported.
  std::pair<RoomClient*, std::shared_ptr<RoomEvents>> InRoom(const std::string& address, const std::string& name,
                                                             ClientOptions options = {}) {
    auto& client = NewClient(address, std::move(options));
    // Recording starts before Connect, so the events of connecting are kept too.
    auto events = RoomEvents::On(client);
    client.Connect("1.0");
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this function
    // has one to return.
    EXPECT_TRUE(StepUntil([&] { return client.IsConnectedAndReady(); }));
    client.JoinOrCreateRoom(name);
    EXPECT_TRUE(StepUntil([&] { return client.InRoom(); }));
    return {&client, events};
  }

  // Declared before clients_, so that without TearDown, too, the clients would be destroyed first.
  std::unique_ptr<NetworkRoomService> service_;
  std::vector<std::unique_ptr<RoomClient>> clients_;
};

TEST_F(NetworkRooms, TwoClientsMeetInARoomOnTheServerWriteWithCompareAndSetAndLeave) {
  RunningServer server;
  // Both clients live in this process, so one registration lets either of them build the object.
  assets::RegisterTemplate("Test/NetProbe", [] { return engine::GameObject::Create("NetProbe"); });

  auto& a = NewClient(server.Address());
  auto& b = NewClient(server.Address());
  auto heardA = RoomEvents::On(a);
  auto heardB = RoomEvents::On(b);
  ASSERT_TRUE(a.Connect("1.0"));
  ASSERT_TRUE(b.Connect("1.0"));
  ASSERT_TRUE(StepUntil([&] { return a.IsConnectedAndReady() && b.IsConnectedAndReady(); }));
  EXPECT_EQ(heardA->Names(), (std::vector<std::string>{"Connected", "ConnectedToMaster"}));
  a.JoinLobby();
  b.JoinLobby();
  ASSERT_TRUE(StepUntil([&] { return a.InLobby() && b.InLobby(); }));

  a.SetLocalPlayerProperties({{"Name", std::string("あい")}});
  a.JoinOrCreateRoom("100001", {.maxPlayers = 2});
  ASSERT_TRUE(StepUntil([&] { return a.InRoom(); }));
  EXPECT_EQ(heardA->Count("CreatedRoom"), 1);
  ASSERT_TRUE(StepUntil([&] {
    return !heardB->roomLists.empty() && heardB->roomLists.back().size() == 1 &&
           heardB->roomLists.back()[0].name == "100001";
  })) << "the lobby lists the room made on the server";

  b.JoinOrCreateRoom("100001");
  // b's joining and a's hearing of it travel over separate links and may come in either order, so
  // the wait covers both.
  ASSERT_TRUE(StepUntil([&] { return b.InRoom() && !heardA->entered.empty(); }));
  EXPECT_EQ(heardB->Count("CreatedRoom"), 0);
  EXPECT_FALSE(b.IsMasterClient());
  EXPECT_EQ(TryGet<std::string>(b.CurrentRoom()->GetPlayer(a.LocalPlayer().actorNumber)->customProperties, "Name"),
            "あい");
  EXPECT_EQ(heardA->entered, std::vector<int>{b.LocalPlayer().actorNumber});

  // Writes of one frame arrive in the order they were made.
  for (int i = 1; i <= 5; ++i) a.SetRoomProperties({{"Step", i}});
  // Of two claims on an absent key, the first to reach the server holds; the other hears why.
  a.SetRoomProperties({{"IsAnswerUUID", std::string("a")}}, {{"IsAnswerUUID", PropertyValue{}}});
  // Once b has seen a's claim, the claim b makes next is certain to come second, and its
  // expectation that the key is absent is certain to fail.
  ASSERT_TRUE(
      StepUntil([&] { return TryGet<std::string>(b.CurrentRoom()->customProperties, "IsAnswerUUID").has_value(); }));
  b.SetRoomProperties({{"IsAnswerUUID", std::string("b")}}, {{"IsAnswerUUID", PropertyValue{}}});
  ASSERT_TRUE(StepUntil([&] { return !heardB->refusals.empty(); }));
  // Changes without "Step" are passed over, which leaves just the five writes in the order b heard
  // them.
  std::vector<int> steps;
  for (const auto& change : heardB->roomChanges)
    if (auto step = TryGet<std::int32_t>(change, "Step")) steps.push_back(*step);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(heardB->refusals[0].reason, RefusalReason::ExpectedValuesDiffer);
  // A refusal carries the value that stands, so the loser learns who holds the key without asking
  // again.
  EXPECT_EQ(TryGet<std::string>(heardB->refusals[0].current, "IsAnswerUUID"), "a");
  // The writer hears its own claim applied over its own link, which may trail the other's.
  ASSERT_TRUE(StepUntil([&] { return TryGet<std::string>(a.CurrentRoom()->customProperties, "IsAnswerUUID") == "a"; }));
  EXPECT_TRUE(heardA->refusals.empty());

  // A room object the master makes is made on the other client too.
  ASSERT_TRUE(a.InstantiateRoomObject("Test/NetProbe"));
  ASSERT_TRUE(StepUntil([&] { return b.RoomObjects().size() == 1; }));
  // Equal view IDs tie the two copies together as one object of the room.
  EXPECT_EQ(b.RoomObjects()[0]->ViewId(), a.RoomObjects()[0]->ViewId());

  // Read while b is still in the room, as the number belongs to its stay there.
  const int leaver = b.LocalPlayer().actorNumber;
  ASSERT_TRUE(b.LeaveRoom());
  ASSERT_TRUE(StepUntil([&] { return !heardA->left.empty(); }));
  EXPECT_EQ(heardA->left, std::vector<int>{leaver});
  EXPECT_EQ(a.CurrentRoom()->players.size(), 1u);
  EXPECT_TRUE(b.IsConnectedAndReady());

  // A disconnect says goodbye before the link closes: the server hears it, not a lost connection.
  a.Disconnect();
  ASSERT_TRUE(StepUntil([&] { return server.Logged("closed: goodbye") && !heardA->disconnects.empty(); }));
  EXPECT_EQ(heardA->disconnects, std::vector<DisconnectCause>{DisconnectCause::DisconnectByClientLogic});
  // Goodbye and a lost connection are logged differently, and the server must have seen the first
  // kind alone.
  EXPECT_FALSE(server.Logged("connection lost"));
  EXPECT_TRUE(StepUntil([&] { return service_->OpenLinks() == 1; })) << "b's link is the only one left";
}

TEST_F(NetworkRooms, ALinkThatCannotConnectIsADisconnectWithinABound) {
  const struct {
    // The first two have a valid address with nobody listening; the third can't be used for a link
    // at all.
    std::string address;
    std::string logged;  // in the client's log
  } cases[] = {
      {"ws://127.0.0.1:" + std::to_string(DeadPort()), "cannot connect to ws://127.0.0.1:"},
      {"wss://127.0.0.1:" + std::to_string(DeadPort()), "cannot connect to wss://127.0.0.1:"},
      {"http://127.0.0.1:7350", "not a ws:// or wss:// address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    base::ResetGlobals();
    auto& client = NewClient(c.address, PatientClient());
    auto events = RoomEvents::On(client);
    const auto began = std::chrono::steady_clock::now();
    // Connect succeeds even for an address that is no use. The failure arrives later as a
    // disconnect event, so callers can't rely on this result alone.
    ASSERT_TRUE(client.Connect("1.0"));
    EXPECT_TRUE(StepUntil([&] { return !client.IsConnected(); }, 2s));
    // The cause reads ClientTimeout, but the client's own time-out is 600 seconds; ending within 2
    // shows that the failed link did it.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
    EXPECT_EQ(events->disconnects, std::vector<DisconnectCause>{DisconnectCause::ClientTimeout});
    EXPECT_EQ(events->Count("Connected"), 0);
    EXPECT_TRUE(base::log::Contains(c.logged)) << "the log says why";
    EXPECT_TRUE(StepUntil([&] { return service_->OpenLinks() == 0; }, 1s));
    // NewClient keeps using an existing service, so without this the next case would try the old
    // address again.
    clients_.clear();
    service_.reset();
  }
}

TEST_F(NetworkRooms, TheServerStoppingMidRoomIsALostConnectionForBoth) {
  RunningServer server;
  // Named, not bound: lambdas below capture them.
  const auto inA = InRoom(server.Address(), "100002", PatientClient());
  const auto inB = InRoom(server.Address(), "100002", PatientClient());
  RoomClient* const a = inA.first;
  RoomClient* const b = inB.first;
  const auto& heardA = inA.second;
  const auto& heardB = inB.second;
  // a may not have heard of b yet when b's own join is complete.
  ASSERT_TRUE(StepUntil([&] { return a->CurrentRoom()->players.size() == 2; }));

  // Both players stay connected, so it is the server that closes the links here.
  server.Drain();
  ASSERT_TRUE(StepUntil([&] { return !a->IsConnected() && !b->IsConnected(); }, 3s));
  for (const auto& heard : {heardA, heardB}) {
    EXPECT_EQ(heard->disconnects, std::vector<DisconnectCause>{DisconnectCause::ClientTimeout});
    // Losing the connection also takes the client out of its room, and each one reports that
    // exactly once.
    EXPECT_EQ(heard->Count("LeftRoom"), 1);
  }
  EXPECT_FALSE(a->InRoom());
  EXPECT_TRUE(base::log::Contains("server shutting down")) << "the close's reason is logged";
  EXPECT_TRUE(StepUntil([&] { return server.Stopped(); }, 3s)) << "both closes completed, so the drain ended";
}

TEST_F(NetworkRooms, OverWssTwoClientsMeetAndAClientTrustingAnotherAuthorityCannotConnect) {
  // Two unrelated certificates: the server shows the first, and the second serves later as an
  // authority that never vouched for it.
  const TestCertificate certificate("lexiquor-test"), stranger("stranger");
  RunningServer server(RunningServer::Loopback(certificate.CertificateFile(), certificate.KeyFile()));
  const std::string address = "wss://127.0.0.1:" + std::to_string(server.Port());
  // The certificate file doubles as the trusted authority. It is set before the first InRoom call,
  // which builds the service.
  setenv(platform::net::kServerCaSetting, certificate.CertificateFile().c_str(), 1);
  const auto inA = InRoom(address, "100004", PatientClient());
  const auto inB = InRoom(address, "100004", PatientClient());
  RoomClient* const a = inA.first;
  RoomClient* const b = inB.first;
  ASSERT_TRUE(StepUntil([&] { return a->CurrentRoom()->players.size() == 2; }));
  // Sent by one client and read by the other, so application data has passed through both
  // encrypted links.
  b->SetRoomProperties({{"QuestionNumber", 3}});
  EXPECT_TRUE(
      StepUntil([&] { return TryGet<std::int32_t>(a->CurrentRoom()->customProperties, "QuestionNumber") == 3; }));
  // Drops the service too, so that the next client gets one built under the other authority.
  clients_.clear();
  service_.reset();

  setenv(platform::net::kServerCaSetting, stranger.CertificateFile().c_str(), 1);
  auto& refused = NewClient(address, PatientClient());
  auto events = RoomEvents::On(refused);
  ASSERT_TRUE(refused.Connect("1.0"));
  EXPECT_TRUE(StepUntil([&] { return !refused.IsConnected(); }, 3s));
  // "Connected" is never reported: the handshake fails before the link counts as open.
  EXPECT_EQ(events->Count("Connected"), 0);
  EXPECT_EQ(events->disconnects, std::vector<DisconnectCause>{DisconnectCause::ClientTimeout});
  EXPECT_TRUE(base::log::Contains("certificate verify failed"));
}

// The values of `key` in the room changes a client heard, in the order heard.
std::vector<int> Heard(const RoomEvents& events, const std::string& key) {
  std::vector<int> values;
  for (const auto& change : events.roomChanges)
    if (auto value = TryGet<std::int32_t>(change, key)) values.push_back(*value);
  return values;
}

TEST_F(NetworkRooms, ALinkCutMidMatchResumesWithItsPeerAndLosesOrRepeatsNothingEitherWay) {
  RunningServer server;
  // b gets a service of its own, because CutLinks acts on a whole service and should break a's
  // link alone. It is declared before b, which uses it and so must be destroyed first.
  NetworkRoomService other(server.Address());
  const auto inA = InRoom(server.Address(), "100005", PatientClient());
  RoomClient* const a = inA.first;
  const auto& heardA = inA.second;
  RoomClient b(other, PatientClient());
  auto heardB = RoomEvents::On(b);
  b.Connect("1.0");
  ASSERT_TRUE(StepUntil([&] { return b.IsConnectedAndReady(); }));
  b.JoinOrCreateRoom("100005");
  ASSERT_TRUE(StepUntil([&] { return b.InRoom() && a->CurrentRoom()->players.size() == 2; }));
  for (int i = 1; i <= 3; ++i) a->SetRoomProperties({{"A", i}});
  // The first three writes are across before the cut, so what follows tests just the writes made
  // around it.
  ASSERT_TRUE(StepUntil([&] { return Heard(*heardB, "A").size() == 3; }));

  // A's socket breaks and the server stays out of reach a moment: both go on writing meanwhile.
  service_->CutLinks(300ms);
  // Written while the link is down: a's changes have to be kept and sent on resuming, and the
  // server has to keep b's for a.
  for (int i = 4; i <= 6; ++i) a->SetRoomProperties({{"A", i}});
  for (int i = 1; i <= 3; ++i) b.SetRoomProperties({{"B", i}});
  // The waits use >= so that a change delivered twice doesn't hang them; the exact lists further
  // down catch it.
  ASSERT_TRUE(StepUntil([&] { return Heard(*heardB, "A").size() >= 6 && Heard(*heardA, "B").size() >= 3; }));
  ASSERT_TRUE(StepUntil([&] { return server.Logged("resumed"); }, 1s));
  // A second round after resuming shows that the order carries on from the writes that had been
  // held back.
  for (int i = 7; i <= 8; ++i) a->SetRoomProperties({{"A", i}});
  b.SetRoomProperties({{"B", 4}});
  ASSERT_TRUE(StepUntil([&] { return Heard(*heardB, "A").size() >= 8 && Heard(*heardA, "B").size() >= 4; }));
  // Ten more frames give a late repeat the chance to turn up before the lists are compared.
  engine::Engine::StepFrames(10);

  EXPECT_EQ(Heard(*heardB, "A"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Heard(*heardA, "B"), (std::vector<int>{1, 2, 3, 4}));
  // Proves the server noticed the break; otherwise the test could pass without any link having
  // been cut.
  EXPECT_TRUE(server.Logged("waits to resume"));
  EXPECT_TRUE(heardA->disconnects.empty());
  EXPECT_TRUE(heardB->left.empty()) << "the other player saw no departure";
  EXPECT_EQ(a->CurrentRoom()->players.size(), 2u);
  EXPECT_TRUE(a->InRoom());
}

TEST_F(NetworkRooms, ALinkCutForLongerThanTheTimeOutIsADisconnectAndTheOtherSeesThePlayerLeave) {
  server::Config config = RunningServer::Loopback();
  // The server gives up on a silent player after 1 second, and the cut below lasts 1.5, so by the
  // time a can reach the server again its place is gone.
  config.peerTimeoutSeconds = 1;
  RunningServer server(config);
  NetworkRoomService other(server.Address());
  const ClientOptions options = PatientClient();
  const auto inA = InRoom(server.Address(), "100006", options);
  RoomClient* const a = inA.first;
  const auto& heardA = inA.second;
  RoomClient b(other, options);
  auto heardB = RoomEvents::On(b);
  b.Connect("1.0");
  ASSERT_TRUE(StepUntil([&] { return b.IsConnectedAndReady(); }));
  b.JoinOrCreateRoom("100006");
  ASSERT_TRUE(StepUntil([&] { return b.InRoom() && a->CurrentRoom()->players.size() == 2; }));

  const auto cut = std::chrono::steady_clock::now();
  service_->CutLinks(1500ms);  // past the server's time-out
  // Two separate outcomes: b hears from the server that the player left, while a has to find out
  // for itself that it can't resume.
  ASSERT_TRUE(StepUntil([&] { return !heardB->left.empty(); }, 3s));
  ASSERT_TRUE(StepUntil([&] { return !heardA->disconnects.empty(); }, 3s));
  // 2.5 seconds leave one second after the cut for both. The client's own 600 seconds can't have
  // played a part.
  EXPECT_LT(std::chrono::steady_clock::now() - cut, 2500ms);
  EXPECT_EQ(heardA->disconnects, std::vector<DisconnectCause>{DisconnectCause::ClientTimeout});
  EXPECT_TRUE(base::log::Contains("could not take up the link again"));
  EXPECT_FALSE(a->IsConnected());
  EXPECT_TRUE(b.InRoom());
}

// The game's client plays on the server only when the setting names one.
class GameRoomsSetting : public EngineFixture {
 protected:
  void TearDown() override {
    // Clears the setting even when a test stops early at an ASSERT; otherwise later tests would
    // play on a server that is gone.
    unsetenv(kServerSetting);
    EngineFixture::TearDown();
  }
};

TEST_F(GameRoomsSetting, UnsetPlaysInProcessSetPlaysOnTheServer) {
  RunningServer server;
  // Cleared here too, in case the environment the tests run in already names a server.
  unsetenv(kServerSetting);
  ASSERT_TRUE(Client().Connect("1.0"));
  ASSERT_TRUE(StepUntil([] { return Client().IsConnectedAndReady(); }));
  // One peer on the in-process server, and below no connection in the log of the one that is
  // running, show where the client went.
  EXPECT_EQ(Service().Server().PeerCount(), 1u);
  EXPECT_FALSE(server.Logged("open from"));

  // The first client is already connected in-process. The reset gives the second half a fresh
  // start, so its Connect acts on the setting made next.
  base::ResetGlobals();
  setenv(kServerSetting, server.Address().c_str(), 1);
  ASSERT_TRUE(Client().Connect("1.0"));
  ASSERT_TRUE(StepUntil([] { return Client().IsConnectedAndReady(); }));
  EXPECT_TRUE(server.Logged("open from"));
  // The reverse of the first half: nobody has connected in-process.
  EXPECT_EQ(Service().Server().PeerCount(), 0u);
}

TEST_F(GameRoomsSetting, AServerThatCannotBeReachedAtStartLeavesTheGameInItsOwnRooms) {
  const std::string address = "ws://127.0.0.1:" + std::to_string(DeadPort());
  setenv(kServerSetting, address.c_str(), 1);
  // Unlike NetworkRooms, where a dead port ends in a disconnect, the game's client ends up
  // connected and ready here.
  ASSERT_TRUE(Client().Connect("1.0"));
  ASSERT_TRUE(StepUntil([] { return Client().IsConnectedAndReady(); }));
  EXPECT_EQ(Service().Server().PeerCount(), 1u) << "the game's own service, where the AI comes";
  EXPECT_TRUE(base::log::Contains("the server at " + address + " cannot be reached"));
}

TEST_F(GameRoomsSetting, TheClientLogsInAsTheDeviceAndTakesTheUserIdTheServerGivesIt) {
  RunningServer server;
  setenv(kServerSetting, server.Address().c_str(), 1);
  // The identity must be in place before Connect, since logging in is what uses it.
  SetDeviceIdentity([] { return std::string("0b5f3c9e-1111-4222-8333-944455556666"); });
  // Both properties are set in advance, but they fare differently: the server replaces the UserId
  // and leaves the Name as it was.
  Client().SetLocalPlayerProperties({{"UserId", std::string("chosen-by-the-client")}, {"Name", std::string("あい")}});
  ASSERT_TRUE(Client().Connect("1.0"));
  ASSERT_TRUE(StepUntil([] { return Client().IsConnectedAndReady(); }));
  Client().JoinOrCreateRoom("100003");
  ASSERT_TRUE(StepUntil([] { return Client().InRoom(); }));
  const auto& mine = Client().LocalPlayer().customProperties;
  // Worked out from the device identity in two steps, owner key and then room user ID, so the same
  // device gets the same ID each time.
  EXPECT_EQ(TryGet<std::string>(mine, "UserId"),
            server::RoomUserIdOf(server::OwnerKeyOf("0b5f3c9e-1111-4222-8333-944455556666")));
  EXPECT_EQ(TryGet<std::string>(mine, "Name"), "あい");
}

}  // namespace
