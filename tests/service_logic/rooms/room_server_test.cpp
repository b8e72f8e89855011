/*
 * Drives a room server in-process, with no network and a clock the tests move by hand. The fixture
 * connects peers whose callbacks store what the server sends; a test sends messages as one peer
 * and then inspects what it and the others received, or asks the server for its state. Replies to
 * a message are there as soon as the send returns, while lobby changes and time-outs wait for a
 * Tick. Together the tests cover property writes, packet order, room objects, joining and leaving,
 * lobby lists and silent peers.
 */
#include "service_logic/rooms/room_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "service_logic/rooms/wire_format.h"

using namespace service_logic::rooms;

namespace {

// A peer of the server that keeps what it is sent and numbers what it sends.
struct Peer {
  RoomServer* server = nullptr;
  RoomServer::PeerId id = 0;
  // Number of the next packet. Tests that deliver out of order take numbers from here themselves.
  std::uint64_t next = 1;
  std::vector<ServerMessage> received;

  void Send(ClientMessage message) { server->Receive(id, {next++, std::move(message)}); }

  template <class T>
  std::vector<T> All() const {
    // Copies in order of arrival, so a result stays valid after Clear but doesn't see later
    // messages; tests call again to get those.
    std::vector<T> found;
    for (const auto& m : received)
      if (const T* typed = std::get_if<T>(&m)) found.push_back(*typed);
    return found;
  }
  template <class T>
  int Count() const {
    return static_cast<int>(All<T>().size());
  }
  void Clear() { received.clear(); }
};

class RoomServerTest : public ::testing::Test {
 protected:
  Peer& Connect(const std::string& version = "1.0") {
    // Held by pointer so that a Peer keeps its address while others are added: the server's
    // callback and the references in the tests point to it.
    auto& peer = *peers_.emplace_back(std::make_unique<Peer>());
    peer.server = &server_;
    peer.id = server_.Accept([&peer](ServerPacket packet) { peer.received.push_back(std::move(packet.message)); });
    // Hello takes packet number 1, and its version decides which rooms the peer can see and join.
    peer.Send(up::Hello{version, 0});
    return peer;
  }
  // Returns the peer whether or not it got into the room; a test of a refusal looks for
  // JoinFailed.
  Peer& Join(const std::string& room, RoomOptions options = {}, PropertyTable properties = {},
             const std::string& version = "1.0") {
    Peer& peer = Connect(version);
    peer.Send(up::JoinOrCreateRoom{room, options, std::move(properties)});
    return peer;
  }
  // The room must exist under version "1.0", as the result of FindRoom is used unchecked.
  PropertyTable RoomProperties(const std::string& room) { return server_.FindRoom("1.0", room)->properties; }
  // Takes the first join, so for a peer that has been in several rooms this is its number in the
  // first. Throws if it has joined none.
  int ActorOf(const Peer& peer) { return peer.All<down::RoomJoined>().at(0).localActor; }

  // Milliseconds, advanced only by the tests. Declared ahead of the server so that it has its
  // value before the server's clock can read it.
  std::int64_t now_ = 1'700'000'000'000;
  RoomServer server_{ServerOptions{.clock = [this] { return now_; }}};
  std::deque<std::unique_ptr<Peer>> peers_;
};

TEST_F(RoomServerTest, WritesMergeKeyByKeySoOneWriterNeverUndoesAnother) {
  Peer& a = Join("100001");
  Peer& b = Join("100001");
  a.Send(up::SetRoomProperties{{{"QuestionNumber", 3}, {"IsAnswer", true}}, {}});
  // b writes one key from a cache that has not seen a's write
  b.Send(up::SetRoomProperties{{{"IsAnswer", false}}, {}});
  a.Send(up::SetRoomProperties{{{"QuestionNumber", PropertyValue{}}}, {}});  // null removes

  // The table went from 3 and true, to 3 and false, to false alone; b's write left QuestionNumber
  // untouched.
  EXPECT_EQ(RoomProperties("100001"), (PropertyTable{{"IsAnswer", false}}));
  // every member hears each write as it was made, only its keys
  auto heard = b.All<down::RoomPropertiesChanged>();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[1].changes, (PropertyTable{{"IsAnswer", false}}));
  // The writer hears its own writes too: two of a's and one of b's.
  EXPECT_EQ(a.Count<down::RoomPropertiesChanged>(), 3);
}

TEST_F(RoomServerTest, OfTwoClaimsWithExpectedValuesExactlyOneWinsAndTheLoserLearnsTheHolder) {
  Peer& a = Join("100001");
  Peer& b = Join("100001");
  a.Send(up::SetRoomProperties{{{"IsAnswerUUID", std::string("")}}, {}});
  // Clearing here makes the counts below cover the claims alone.
  a.Clear();
  b.Clear();
  // both claim in the same frame, each seeing the right free
  const PropertyTable free{{"IsAnswerUUID", std::string("")}};
  // The second table holds what the writer expects to find. This claim arrives first and matches,
  // so it is applied.
  a.Send(up::SetRoomProperties{{{"IsAnswerUUID", std::string("a")}, {"IsAnswer", true}}, free});
  // By now the key holds "a", so the expectation fails and the whole write is refused, IsAnswer
  // included.
  b.Send(up::SetRoomProperties{{{"IsAnswerUUID", std::string("b")}, {"IsAnswer", true}}, free});

  EXPECT_EQ(RoomProperties("100001").at("IsAnswerUUID"), PropertyValue(std::string("a")));
  EXPECT_EQ(a.Count<down::RoomPropertiesChanged>(), 1);
  EXPECT_EQ(b.Count<down::RoomPropertiesChanged>(), 1);
  EXPECT_EQ(a.Count<down::Refused>(), 0);
  auto refused = b.All<down::Refused>();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].refusal->reason, RefusalReason::ExpectedValuesDiffer);
  // The refusal carries the current value, so the loser needs no further request to learn who won.
  EXPECT_EQ(refused[0].refusal->current.at("IsAnswerUUID"), PropertyValue(std::string("a")));

  // null expects the key to be absent
  b.Send(up::SetRoomProperties{{{"CreateAt", std::int64_t{5}}}, {{"CreateAt", PropertyValue{}}}});
  // The same expectation fails for a, since b's write has just made the key present.
  a.Send(up::SetRoomProperties{{{"CreateAt", std::int64_t{6}}}, {{"CreateAt", PropertyValue{}}}});
  EXPECT_EQ(RoomProperties("100001").at("CreateAt"), PropertyValue(std::int64_t{5}));
  EXPECT_EQ(a.Count<down::Refused>(), 1);
}

TEST_F(RoomServerTest, OnlyAPlayersOwnPeerWritesThatPlayersTable) {
  Peer& a = Join("100001", {}, {{"Name", std::string("A")}});
  Peer& b = Join("100001", {}, {{"Name", std::string("B")}});
  const int actorB = ActorOf(b);
  b.Clear();
  a.Send(up::SetPlayerProperties{actorB, {{"Name", std::string("hacked")}}});

  auto refused = a.All<down::Refused>();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].refusal->reason, RefusalReason::NotOwner);
  EXPECT_EQ(refused[0].refusal->current.at("Name"), PropertyValue(std::string("B")));
  EXPECT_EQ(b.Count<down::PlayerPropertiesChanged>(), 0);
  // Players are indexed by position here, not by actor number: 1 is the second to join, which is
  // b.
  EXPECT_EQ(server_.FindRoom("1.0", "100001")->players.at(1).properties.at("Name"), PropertyValue(std::string("B")));

  b.Send(up::SetPlayerProperties{actorB, {{"AnswerCount", 1}}});
  // Others receive the changed keys alone, without the Name that b already had.
  EXPECT_EQ(a.All<down::PlayerPropertiesChanged>().at(0).changes, (PropertyTable{{"AnswerCount", 1}}));
}

TEST_F(RoomServerTest, ValuesKeepTheirTypeAndTextsAreBounded) {
  struct Case {
    const char* what;
    PropertyTable write;
    // Empty means the write must be accepted.
    std::optional<RefusalReason> refused;
  };
  PropertyTable many;
  // Exactly 64 keys in one write. With the two already in the room that would make 66, so it is
  // the room's total that passes the limit.
  for (int i = 0; i < 64; ++i) many["k" + std::to_string(i)] = i;
  // Each write meets a room holding QuestionNumber 1 and QuestionSettings "1,2". The size cases
  // sit at or just past a limit: 1024 bytes pass and 1025 don't.
  const std::vector<Case> cases = {
      {"an int where an int is", {{"QuestionNumber", 2}}, std::nullopt},
      {"a text where an int is", {{"QuestionNumber", std::string("2")}}, RefusalReason::WrongType},
      {"a long where an int is", {{"QuestionNumber", std::int64_t{2}}}, RefusalReason::WrongType},
      {"a text of 1024 bytes", {{"QuestionSettings", std::string(1024, '1')}}, std::nullopt},
      {"a text of 1025 bytes", {{"Other", std::string(1025, '1')}}, RefusalReason::TooLong},
      {"a key of 65 bytes", {{std::string(65, 'k'), 1}}, RefusalReason::TooLong},
      {"an empty key", {{"", 1}}, RefusalReason::TooLong},
      {"more than 64 keys", many, RefusalReason::TooManyKeys},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new server for each case, so no keys carry over. The old one is replaced before its peers
    // are cleared, while the objects its callbacks refer to still exist.
    server_ = RoomServer(ServerOptions{.clock = [this] { return now_; }});
    peers_.clear();
    Peer& a = Join("100001");
    a.Send(up::SetRoomProperties{{{"QuestionNumber", 1}, {"QuestionSettings", std::string("1,2")}}, {}});
    a.Clear();
    a.Send(up::SetRoomProperties{c.write, {}});
    if (c.refused) {
      ASSERT_EQ(a.Count<down::Refused>(), 1);
      EXPECT_EQ(a.All<down::Refused>()[0].refusal->reason, *c.refused);
      // Keys that the refused writes would have added. Both must be absent, so a refused write
      // isn't applied in part.
      EXPECT_EQ(RoomProperties("100001").count("Other") + RoomProperties("100001").count("k0"), 0u);
    } else {
      EXPECT_EQ(a.Count<down::Refused>(), 0);
      EXPECT_EQ(a.Count<down::RoomPropertiesChanged>(), 1);
    }
  }
}

TEST_F(RoomServerTest, APeersPacketsApplyInTheOrderItNumberedThem) {
  Peer& a = Join("100001");
  Peer& b = Join("100001");
  b.Clear();
  // Hello and the join used 1 and 2, so these are 3 and 4, and 4 is delivered first.
  const auto first = a.next++;
  const auto second = a.next++;
  server_.Receive(a.id, {second, up::SetRoomProperties{{{"QuestionNumber", 2}}, {}}});
  EXPECT_EQ(b.Count<down::RoomPropertiesChanged>(), 0);  // held until the first arrives
  server_.Receive(a.id, {first, up::SetRoomProperties{{{"QuestionNumber", 1}}, {}}});
  // Number 3 was already applied, so this is dropped and the value 9 reaches nobody.
  server_.Receive(a.id, {first, up::SetRoomProperties{{{"QuestionNumber", 9}}, {}}});  // a repeat

  auto heard = b.All<down::RoomPropertiesChanged>();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].changes.at("QuestionNumber"), PropertyValue(1));
  EXPECT_EQ(heard[1].changes.at("QuestionNumber"), PropertyValue(2));
  EXPECT_EQ(RoomProperties("100001").at("QuestionNumber"), PropertyValue(2));
}

TEST_F(RoomServerTest, RoomObjectsAreKeptForLateJoinersAndPassToTheNextMaster) {
  Peer& a = Join("100001");
  a.Send(up::InstantiateRoomObject{{1'000'001, "Photon/PlayerPhotonView"}});
  Peer& b = Join("100001");
  b.Send(up::InstantiateRoomObject{{2'000'001, "Photon/PlayerPhotonView"}});  // not the master: ignored
  a.Send(up::InstantiateRoomObject{{1'000'002, "Photon/PlayerPhotonView"}});

  // What b was sent on joining still shows one object, although a has made a second since; b
  // learned of that one by message.
  const auto joined = b.All<down::RoomJoined>().at(0);
  EXPECT_EQ(joined.room->masterActor, ActorOf(a));
  ASSERT_EQ(joined.room->objects.size(), 1u);
  EXPECT_EQ(joined.room->objects[0].viewId, 1'000'001);
  EXPECT_EQ(b.All<down::RoomObjectCreated>().at(0).object.viewId, 1'000'002);
  // The creator isn't told of its own object, unlike a property write, which comes back to its
  // writer.
  EXPECT_EQ(a.Count<down::RoomObjectCreated>(), 0);

  // only the controller's stream goes through
  b.Send(up::Stream{1'000'001, {1}});
  EXPECT_EQ(a.Count<down::Stream>(), 0);
  a.Send(up::Stream{1'000'001, {1}});
  EXPECT_EQ(b.Count<down::Stream>(), 1);

  // Joins while a is still master, so that the hand-over has two members to hear it and one to
  // receive b's stream.
  Peer& c = Join("100001");
  a.Send(up::Bye{});
  EXPECT_EQ(b.All<down::PlayerLeft>().at(0).actorNumber, 1);
  EXPECT_EQ(b.All<down::MasterSwitched>().at(0).actorNumber, ActorOf(b));
  EXPECT_EQ(c.All<down::MasterSwitched>().at(0).actorNumber, ActorOf(b));
  // This object was made by a, but b controls it now as the new master.
  b.Send(up::Stream{1'000'002, {2}});
  EXPECT_EQ(c.Count<down::Stream>(), 1);

  Peer& d = Join("100001");
  const auto late = *d.All<down::RoomJoined>().at(0).room;
  // Objects outlive the player who made them: d is given both after a has gone.
  EXPECT_EQ(late.objects.size(), 2u);
  EXPECT_EQ(late.masterActor, ActorOf(b));
}

TEST_F(RoomServerTest, JoinOrCreateRefusesAFullOrClosedRoomAndKeepsVersionsApart) {
  // The creator's limit holds for the room; the joins below pass default options and don't lift
  // it.
  Peer& a = Join("100001", {.maxPlayers = 2});
  Join("100001");
  Peer& third = Join("100001");
  ASSERT_EQ(third.Count<down::JoinFailed>(), 1);
  EXPECT_EQ(third.All<down::JoinFailed>()[0].error, JoinError::RoomFull);
  EXPECT_EQ(server_.FindRoom("1.0", "100001")->players.size(), 2u);

  // The first flag is open and the second visible. The room is full as well by now, and the next
  // joiner is told that it is closed.
  a.Send(up::SetRoomFlags{false, false});
  Peer& late = Join("100001");
  // the room closed, a refused peer may try again elsewhere
  EXPECT_EQ(late.All<down::JoinFailed>().at(0).error, JoinError::RoomClosed);
  late.Send(up::JoinOrCreateRoom{"100002", {}, {}});
  EXPECT_TRUE(late.All<down::RoomJoined>().at(0).created);

  Peer& other = Join("100001", {}, {}, "2.0");
  EXPECT_TRUE(other.All<down::RoomJoined>().at(0).created);
  // Rooms 100001 and 100002 of version 1.0, and 100001 of version 2.0.
  EXPECT_EQ(server_.RoomCount(), 3u);

  Peer& bad = Join(std::string(65, '1'));
  EXPECT_EQ(bad.All<down::JoinFailed>().at(0).error, JoinError::InvalidRoomName);
}

TEST_F(RoomServerTest, TheLobbyListsItsVersionsVisibleRoomsOnJoinAndOnEveryChange) {
  Join("100001");
  Join("200001", {.isVisible = false});
  Join("300001", {}, {}, "2.0");
  // Uses up the changes made so far, so that the next tick has nothing new to send.
  server_.Tick();
  Peer& lobby = Connect();
  lobby.Send(up::JoinLobby{});
  ASSERT_EQ(lobby.Count<down::LobbyJoined>(), 1);
  auto lists = lobby.All<down::RoomList>();
  ASSERT_EQ(lists.size(), 1u);  // right after the join
  ASSERT_EQ(lists[0].rooms.size(), 1u);
  EXPECT_EQ(lists[0].rooms[0].name, "100001");
  EXPECT_EQ(lists[0].rooms[0].playerCount, 1);

  server_.Tick();
  EXPECT_EQ(lobby.Count<down::RoomList>(), 1);  // nothing changed
  Join("100001");
  // A second change before the tick, which has to go out in the same list as the first.
  Join("400001", {.maxPlayers = 2});
  server_.Tick();
  lists = lobby.All<down::RoomList>();
  ASSERT_EQ(lists.size(), 2u);  // one list for the changes since the last
  ASSERT_EQ(lists[1].rooms.size(), 2u);
  EXPECT_EQ(lists[1].rooms[0].playerCount, 2);
  EXPECT_EQ(lists[1].rooms[1].name, "400001");
  EXPECT_EQ(lists[1].rooms[1].maxPlayers, 2);
}

// A member that leaves the lobby, whichever way, hears no list after it; those staying still do.
TEST_F(RoomServerTest, OnlyThoseStillInTheLobbyHearItsChanges) {
  struct Case {
    const char* leaving;
    std::function<void(Peer& leaving, Peer& staying)> leave;
  };
  const std::vector<Case> cases = {
      {"into a room",
       [](Peer& leaving, Peer&) {
         leaving.Send(up::JoinOrCreateRoom{"200001", {}, {}});
       }},
      {"by saying bye", [](Peer& leaving, Peer&) { leaving.Send(up::Bye{}); }},
      {"by falling silent",
       [this](Peer&, Peer& staying) {
         now_ += 6'000;
         // This ping is what spares the one staying: at the tick it has been silent for 5 s, the
         // other for 11 s.
         staying.Send(up::Ping{0});
         now_ += 5'000;
         server_.Tick();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leaving);
    Peer& staying = Connect();
    Peer& leaving = Connect();
    staying.Send(up::JoinLobby{});
    leaving.Send(up::JoinLobby{});
    c.leave(leaving, staying);
    leaving.Clear();
    // Drops the lists sent on joining or by the tick inside a case, so that the next one is
    // counted alone.
    staying.Clear();
    // Whether this makes the room or adds a player to it, the lobby has a change to hear about.
    Join("100001");
    server_.Tick();
    EXPECT_EQ(leaving.Count<down::RoomList>(), 0);
    EXPECT_EQ(staying.Count<down::RoomList>(), 1);
  }
}

// The lists are shared by every member and kept up to date room by room: a list already sent
// stays as it was sent whatever changes after it.
TEST_F(RoomServerTest, ListsAlreadySentStayAsTheyWereSent) {
  Peer& a = Connect();
  Peer& b = Connect();
  a.Send(up::JoinLobby{});
  b.Send(up::JoinLobby{});
  // Begins with the list sent on joining, which is empty. Each tick below follows a change and
  // adds one more, six in all.
  std::vector<std::vector<RoomInfo>> expected{server_.VisibleRooms("1.0")};
  auto tick = [&] {
    server_.Tick();
    expected.push_back(server_.VisibleRooms("1.0"));
  };
  Peer& first = Join("100001", {.maxPlayers = 2});
  tick();
  Peer& hidden = Join("100002", {.isVisible = false});
  Join("100003");
  tick();
  Join("100001");
  // Becomes visible only now, yet takes its place between 100001 and 100003, because the list
  // follows the order of creation.
  hidden.Send(up::SetRoomFlags{true, true});
  tick();
  first.Send(up::SetRoomFlags{false, true});
  tick();
  hidden.Send(up::LeaveRoom{});
  tick();

  const auto lists = a.All<down::RoomList>();
  ASSERT_EQ(lists.size(), expected.size());
  // Compared after all the changes, so a list altered after it was sent would differ from the copy
  // taken at its tick.
  for (std::size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(lists[i].rooms.Get(), expected[i]) << "list " << i;
  const auto others = b.All<down::RoomList>();
  ASSERT_EQ(others.size(), lists.size());
  for (std::size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(others[i].rooms, lists[i].rooms);
  EXPECT_EQ(expected[3].at(1).name, "100002");  // shown again where it was made
}

TEST_F(RoomServerTest, ASilentPeerIsDroppedAfterTheTimeOutAndAnEmptyRoomIsRemoved) {
  Peer& a = Join("100001");
  Peer& b = Join("100001");
  now_ += 6'000;
  a.Send(up::Ping{0});
  now_ += 5'000;  // b silent for 11 s, a for 5 s
  server_.Tick();
  EXPECT_FALSE(server_.HasPeer(b.id));
  // The dropped peer is still sent the reason.
  EXPECT_EQ(b.All<down::Disconnected>().at(0).cause, DisconnectCause::ServerTimeout);
  EXPECT_EQ(a.All<down::PlayerLeft>().at(0).actorNumber, ActorOf(b));
  // The pong carries the server's time when the ping came, which is 5 s before the present.
  EXPECT_EQ(a.All<down::Pong>().at(0).serverTime, now_ - 5'000);
  EXPECT_EQ(server_.RoomCount(), 1u);

  // The last member's departure removes the room at once, without a tick.
  a.Send(up::Bye{});
  EXPECT_EQ(server_.RoomCount(), 0u);
  EXPECT_EQ(server_.PeerCount(), 0u);
  Peer& c = Join("100001");
  EXPECT_TRUE(c.All<down::RoomJoined>().at(0).created);
  // The name can be used again, and the new room starts without properties.
  EXPECT_TRUE(c.All<down::RoomJoined>().at(0).room->properties.empty());
}

TEST_F(RoomServerTest, EachPeerKeepsItsOwnSilenceWhileOthersComeAndGo) {
  Peer& a = Connect();
  Peer& b = Connect();
  Peer& c = Connect();
  Peer& d = Connect();
  // One peer goes from the middle and another comes, so silence tracked by place instead of by
  // peer would be credited to the wrong one.
  b.Send(up::Bye{});
  Peer& e = Connect();
  now_ += 6'000;
  for (Peer* talking : {&a, &c, &d}) talking->Send(up::Ping{0});
  now_ += 5'000;  // e silent for 11 s, the others for 5 s
  server_.Tick();
  EXPECT_FALSE(server_.HasPeer(e.id));
  for (Peer* talking : {&a, &c, &d}) EXPECT_TRUE(server_.HasPeer(talking->id));
  // Adds to the 5 s already passed: the three that pinged have now been silent for 11 s and are
  // dropped as well.
  now_ += 6'000;
  server_.Tick();
  EXPECT_EQ(server_.PeerCount(), 0u);
}

TEST_F(RoomServerTest, ALeaveIsADepartureThatKeepsThePeerConnectedForAnotherRoom) {
  Peer& a = Join("100001", {.maxPlayers = 2});
  Peer& b = Join("100001");
  a.Send(up::LeaveRoom{});
  EXPECT_EQ(b.All<down::PlayerLeft>().at(0).actorNumber, ActorOf(a));
  EXPECT_EQ(b.All<down::MasterSwitched>().at(0).actorNumber, ActorOf(b));
  EXPECT_EQ(server_.FindRoom("1.0", "100001")->players.size(), 1u);
  EXPECT_TRUE(server_.HasPeer(a.id));
  EXPECT_EQ(a.Count<down::Disconnected>(), 0);
  // A repeated leave is harmless: b's count of departures stays at one.
  a.Send(up::LeaveRoom{});  // outside a room: nothing
  EXPECT_EQ(b.Count<down::PlayerLeft>(), 1);

  // Its place is free again; it goes to the lobby and into another room.
  Peer& c = Join("100001");
  // With a limit of 2, c gets in only because a's leave gave its place back.
  EXPECT_EQ(c.Count<down::RoomJoined>(), 1);
  a.Send(up::JoinLobby{});
  EXPECT_EQ(a.Count<down::LobbyJoined>(), 1);
  a.Send(up::JoinOrCreateRoom{"100002", {}, {}});
  // Index 1, because a's first join, to 100001, is still in its messages.
  EXPECT_TRUE(a.All<down::RoomJoined>().at(1).created);

  // The last one out removes the room.
  b.Send(up::LeaveRoom{});
  c.Send(up::LeaveRoom{});
  EXPECT_FALSE(server_.FindRoom("1.0", "100001"));
  // The room left over is 100002, where a still is.
  EXPECT_EQ(server_.RoomCount(), 1u);
}

TEST_F(RoomServerTest, AJoinCarriesThePlayersTableAndOthersHearIt) {
  Peer& a = Join("100001");
  Peer& b = Join("100001", {}, {{"Name", std::string("B")}, {"UserRank", 90}});
  // The table sent with the join reaches the others in the message that announces the player, so
  // they need no second one.
  EXPECT_EQ(a.All<down::PlayerEntered>().at(0).player.properties.at("UserRank"), PropertyValue(90));
  const auto joined = b.All<down::RoomJoined>().at(0);
  EXPECT_FALSE(joined.created);
  EXPECT_EQ(joined.room->players.size(), 2u);

  // Naming no keys removes the whole table; the others are told of both keys that went.
  b.Send(up::RemovePlayerProperties{});  // all of them
  EXPECT_TRUE(server_.FindRoom("1.0", "100001")->players.at(1).properties.empty());
  EXPECT_EQ(a.All<down::PlayerPropertiesChanged>().at(0).changes.size(), 2u);

  // One byte over the limit for a text, and the join itself fails instead of leaving the property
  // out.
  Peer& c = Join("100001", {}, {{"Name", std::string(1025, 'x')}});
  EXPECT_EQ(c.All<down::JoinFailed>().at(0).error, JoinError::InvalidProperties);
}

}  // namespace

TEST_F(RoomServerTest, TenThousandRoomsListInADecodablePacketThatKeepsTheOpenRoomsWithRoom) {
  // Closed rooms, then full-looking ones, then the only two a joiner can use, made last.
  for (int i = 0; i < 10'000; ++i) {
    Peer& owner = Join(std::to_string(100'000 + i));
    // Closed but still visible, so these 9,000 rooms compete for places in the list.
    if (i < 9'000) owner.Send(up::SetRoomFlags{false, true});
    // A second player in 998 of the open rooms leaves 109998 and 109999 as the emptiest.
    if (i >= 9'000 && i < 9'998) Join(std::to_string(100'000 + i));
  }
  Peer& looker = Connect();
  looker.Send(up::JoinLobby{});
  server_.Tick();
  const auto lists = looker.All<down::RoomList>();
  ASSERT_FALSE(lists.empty());
  const auto& rooms = lists.back().rooms.Get();
  // The fixture sets only the clock, so the server runs with the default cap.
  EXPECT_EQ(rooms.size(), ServerOptions{}.maxListedRooms);
  const auto bytes = wire::Encode(ServerPacket{1, down::RoomList{rooms}});
  EXPECT_LE(bytes.size(), wire::kMaxPacketBytes);
  EXPECT_TRUE(wire::DecodeServerPacket(bytes).packet) << "a lobby member can read it";
  // Comparing names as text works because all of them have six digits, so their order is also the
  // order of creation.
  for (std::size_t i = 1; i < rooms.size(); ++i) EXPECT_LT(rooms[i - 1].name, rooms[i].name) << "in the order made";
  ASSERT_GE(rooms.size(), 2u);
  // The two emptiest rooms are kept although they were made last, and they stand at the end
  // because the list is in creation order.
  EXPECT_EQ(rooms[rooms.size() - 2].name, "109998");
  EXPECT_EQ(rooms.back().name, "109999");
  EXPECT_EQ(rooms.back().playerCount, 1);
  // Holds while the default cap is no more than 1,000, the number of rooms left open.
  EXPECT_TRUE(std::all_of(rooms.begin(), rooms.end(), [](const RoomInfo& r) { return r.isOpen; }));
  // The cap applies to the lists that are sent; this query returns every visible room.
  EXPECT_EQ(server_.VisibleRooms("1.0").size(), 10'000u);

  // Open with one player, it ranks with the two emptiest and displaces a fuller room; as the
  // newest it comes last.
  Join("110000");  // a change is listed at the next tick
  server_.Tick();
  EXPECT_EQ(looker.All<down::RoomList>().back().rooms.Get().back().name, "110000");
}
