/*
 * Checks what happens inside a room: property writes, joins and departures, and room objects
 * copied to every client. The tests act through one client, step frames, then compare its copy of
 * the room with the other players' copies or with the service's. A plain write shows in the
 * writer's copy at once and is undone if refused, while a write with expected values shows only
 * after the service accepts it. Probe gives room objects something to stream, and RoomPlay
 * registers the template they are made from.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/assets/templates.h"
#include "engine/game_object.h"
#include "platform/rooms/room_view.h"
#include "support/room_fixture.h"

using namespace platform::rooms;
using engine::Engine;

namespace {

// A room object's part that streams a counter from its controller and keeps what it reads.
class Probe : public RoomBehaviour {
 public:
  void OnRoomObjectInstantiated(RoomView& view) override { instantiatedAs = view.ViewId(); }
  // Serves both directions, so the reading branch must take values in the order the writing branch
  // sends them.
  void OnSerializeView(RoomStream& stream) override {
    if (stream.IsWriting()) {
      // Incremented before sending, so the first value is 1 and sent is both the number of writes
      // and the last value streamed.
      stream.SendNext(++sent);
      // Made in place: GCC 12 takes a string converted and then moved for maybe uninitialised.
      stream.SendNext(PropertyValue(std::in_place_type<std::string>, "probe"));
    } else {
      read.push_back(stream.ReceiveNext());
      stream.ReceiveNext();
      extra = stream.ReceiveNext();  // more than was sent: null
    }
  }

  int instantiatedAs = 0;
  int sent = 0;
  std::vector<PropertyValue> read;
  // Starts as something other than null, so finding null later proves that the read past the end
  // took place.
  PropertyValue extra = 1;
};

constexpr const char* kProbe = "Test/RoomProbe";

// Dereferences without a check: the view must still exist and its object must carry a Probe.
Probe& ProbeOf(const engine::Ref<RoomView>& view) { return *view->GetComponent<Probe>(); }

class RoomPlay : public RoomFixture {
 protected:
  void SetUp() override {
    RoomFixture::SetUp();
    assets::RegisterTemplate(kProbe, [] {
      auto root = engine::GameObject::Create("Probe");
      root->AddComponent<Probe>();
      return root;
    });
  }
};

TEST_F(RoomPlay, OfTwoBuzzesInOneFrameExactlyOneHoldsTheRightOnBothClients) {
  auto& a = InRoom("100001");
  auto& b = InRoom("100001");
  a.SetRoomProperties({{"IsAnswerUUID", std::string("")}});
  // Both clients need the starting value before they claim, and the recorders below must not count
  // this write.
  Engine::StepFrames(2);
  auto heardA = RoomEvents::On(a);
  auto heardB = RoomEvents::On(b);
  const PropertyTable free{{"IsAnswerUUID", std::string("")}};
  // The last argument is a condition: the write is taken only if the room still holds these
  // values. Both claims expect the same ones, so the first to be taken makes the second fail.
  b.SetRoomProperties({{"IsAnswerUUID", std::string("b")}, {"IsAnswer", true}}, free);
  a.SetRoomProperties({{"IsAnswerUUID", std::string("a")}, {"IsAnswer", true}}, free);
  // a claim shows only once the service has taken it
  EXPECT_EQ(a.CurrentRoom()->customProperties.at("IsAnswerUUID"), PropertyValue(std::string("")));
  Engine::StepFrames(3);

  const auto& holder = a.CurrentRoom()->customProperties.at("IsAnswerUUID");
  EXPECT_EQ(holder, b.CurrentRoom()->customProperties.at("IsAnswerUUID"));
  EXPECT_EQ(heardA->refusals.size() + heardB->refusals.size(), 1u);
  // The test does not assume which claim wins; it reads the holder and looks for the refusal on
  // the other client.
  auto& loser = holder == PropertyValue(std::string("a")) ? heardB : heardA;
  ASSERT_EQ(loser->refusals.size(), 1u);
  EXPECT_EQ(loser->refusals[0].reason, RefusalReason::ExpectedValuesDiffer);
  // The refusal carries the value now in force, so the loser learns who holds the right.
  EXPECT_EQ(loser->refusals[0].current.at("IsAnswerUUID"), holder);
  // Each client hears one change, the winning claim; the refused one raises no event.
  EXPECT_EQ(heardA->Count("RoomProperties"), 1);
  EXPECT_EQ(heardB->Count("RoomProperties"), 1);
}

TEST_F(RoomPlay, ARefusedWriteIsUndoneInTheWritersCopyAndNeverReachesOthers) {
  auto& a = InRoom("100001", {}, {{"Name", std::string("A")}});
  auto& b = InRoom("100001", {}, {{"Name", std::string("B")}});
  a.SetRoomProperties({{"QuestionNumber", 3}});
  Engine::StepFrames(2);
  auto heardA = RoomEvents::On(a);
  auto heardB = RoomEvents::On(b);

  // The room holds the number 3, so a string is of the wrong type. The writer sees "4" until the
  // refusal brings back 3.
  a.SetRoomProperties({{"QuestionNumber", std::string("4")}});
  EXPECT_EQ(a.CurrentRoom()->customProperties.at("QuestionNumber"), PropertyValue(std::string("4")));
  const int actorB = b.LocalPlayer().actorNumber;
  a.SetPlayerProperties(actorB, {{"Name", std::string("[b]x[/b]")}});
  Engine::StepFrames(3);

  EXPECT_EQ(a.CurrentRoom()->customProperties.at("QuestionNumber"), PropertyValue(3));
  // Refusals come in the order of the writes: the wrong type first, then the write to another
  // player's table.
  ASSERT_EQ(heardA->refusals.size(), 2u);
  EXPECT_EQ(heardA->refusals[0].reason, RefusalReason::WrongType);
  EXPECT_EQ(heardA->refusals[1].reason, RefusalReason::NotOwner);
  // The other player must not see even a brief change and its undoing.
  EXPECT_TRUE(heardB->events.empty());
  EXPECT_EQ(b.LocalPlayer().customProperties.at("Name"), PropertyValue(std::string("B")));
  EXPECT_EQ(a.CurrentRoom()->GetPlayer(actorB)->customProperties.at("Name"), PropertyValue(std::string("B")));
}

TEST_F(RoomPlay, PlayerWritesOutsideARoomAreKeptAndSentWithTheNextJoin) {
  auto& host = InRoom("100001");
  auto& client = NewClient();
  client.SetLocalPlayerProperties({{"Name", std::string("Kei")}, {"UserRank", 95}});
  client.Connect("1.0");
  ASSERT_TRUE(StepUntil([&] { return client.IsConnectedAndReady(); }));
  client.Disconnect();
  // Disconnect has been called but finishes only in the next step, so this write falls between two
  // states and must still be kept.
  client.SetLocalPlayerProperties({{"ContinueWinCount", 2}});  // while disconnecting
  Engine::Step();
  client.Connect("1.0");
  // Makes the join take several frames, so the removal and the write after it happen before the
  // client is in the room.
  client.SetLatencyFrames(3);
  ASSERT_TRUE(StepUntil([&] { return client.IsConnectedAndReady(); }));
  client.JoinOrCreateRoom("100001");
  client.RemoveLocalPlayerProperties({"UserRank"});  // while joining
  client.SetLocalPlayerProperties({{"AnswerCount", 0}});
  ASSERT_TRUE(StepUntil([&] { return client.InRoom(); }));
  // Gives the changes made during the join time to reach the host over the slower link.
  Engine::StepFrames(10);

  // Name and UserRank were set first, ContinueWinCount was added, UserRank was removed and
  // AnswerCount added, which leaves three keys. The removed one must be missing from the host's
  // copy too.
  const PropertyTable expected{{"Name", std::string("Kei")}, {"ContinueWinCount", 2}, {"AnswerCount", 0}};
  EXPECT_EQ(client.LocalPlayer().customProperties, expected);
  EXPECT_EQ(host.CurrentRoom()->GetPlayer(client.LocalPlayer().actorNumber)->customProperties, expected);
}

TEST_F(RoomPlay, AThirdPlayerIsRefusedFromATwoPlayerRoomAndMayTryAnother) {
  // The creator sets the limit and takes the first of the two places; the next line takes the
  // second.
  InRoom("100001", {.maxPlayers = 2});
  InRoom("100001");
  auto& third = Connected();
  auto events = RoomEvents::On(third);
  third.JoinOrCreateRoom("100001");
  ASSERT_TRUE(StepUntil([&] { return events->Count("JoinRoomFailed") == 1; }));
  EXPECT_EQ(events->joinFailures[0], static_cast<std::int16_t>(JoinError::RoomFull));
  // A refused join returns the client to the connected state, so it can try another room without
  // connecting again.
  EXPECT_EQ(third.State(), ClientState::ConnectedToMaster);
  EXPECT_EQ(Service().Server().FindRoom("1.0", "100001")->players.size(), 2u);
  ASSERT_TRUE(third.JoinOrCreateRoom("100002"));
  EXPECT_TRUE(StepUntil([&] { return third.InRoom(); }));
}

// The others hear a departure; the leaver stays connected, hears nothing more of that room,
// even what was on its way, and takes its table to the next room.
TEST_F(RoomPlay, ALeaverIsOutAtOnceStaysConnectedAndHearsNothingMoreOfThatRoom) {
  auto& host = InRoom("100001", {.maxPlayers = 2});
  auto& guest = InRoom("100001");
  guest.SetLocalPlayerProperties({{"Name", std::string("Kei")}});
  host.InstantiateRoomObject(kProbe);
  // The guest must hold the object before it leaves, so that its removal can be seen below.
  ASSERT_TRUE(StepUntil([&] { return guest.RoomObjects().size() == 1; }));
  const auto object = guest.RoomObjects()[0];
  auto hostEvents = RoomEvents::On(host);
  auto events = RoomEvents::On(guest);
  guest.SetLatencyFrames(3);
  host.SetRoomProperties({{"QuestionNumber", 1}});
  host.InstantiateRoomObject(kProbe);
  // One step is less than the guest's 3 frames of latency, so the property change and the second
  // object are still on their way when it leaves.
  Engine::Step();

  const auto called = engine::Time::FrameCount();
  ASSERT_TRUE(guest.LeaveRoom());
  // The room is gone from the guest's side within the call; only the callbacks wait for the next
  // frame.
  EXPECT_FALSE(guest.CurrentRoom());
  EXPECT_TRUE(guest.IsConnectedAndReady());
  EXPECT_TRUE(events->events.empty());
  Engine::Step();
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"LeftRoom", "ConnectedToMaster"}));
  EXPECT_EQ(events->events[0].frame, called + 1);
  // Leaving destroys the guest's copies of room objects, and a reference to a destroyed object
  // tests false.
  EXPECT_FALSE(object);
  ASSERT_TRUE(StepUntil([&] { return hostEvents->left.size() == 1; }));
  EXPECT_EQ(host.CurrentRoom()->PlayerCount(), 1);
  EXPECT_EQ(Service().Server().FindRoom("1.0", "100001")->players.size(), 1u);
  EXPECT_FALSE(guest.LeaveRoom());

  ASSERT_TRUE(guest.JoinLobby());
  ASSERT_TRUE(StepUntil([&] { return guest.InLobby(); }));
  ASSERT_TRUE(guest.JoinOrCreateRoom("100002"));
  ASSERT_TRUE(StepUntil([&] { return guest.InRoom(); }));
  // Extra frames let anything late from the old room turn up before the checks that nothing did.
  Engine::StepFrames(10);
  EXPECT_EQ(events->Count("RoomProperties"), 0);
  EXPECT_TRUE(guest.RoomObjects().empty());
  EXPECT_TRUE(guest.CurrentRoom()->customProperties.empty());
  EXPECT_EQ(Service().Server().FindRoom("1.0", "100002")->players.at(0).properties.at("Name"),
            PropertyValue(std::string("Kei")));
}

TEST_F(RoomPlay, RoomObjectsAreMadeOnEveryClientAndStreamFromTheMasterAtAFixedRate) {
  auto& master = InRoom("100001");
  auto& guest = InRoom("100001");
  // Only the master may make room objects, and the guest joined second.
  EXPECT_FALSE(guest.InstantiateRoomObject(kProbe));

  auto made = master.InstantiateRoomObject(kProbe);
  ASSERT_TRUE(made);
  auto view = made->GetComponent<RoomView>();
  // The callback runs before InstantiateRoomObject returns, with the view's id already assigned.
  EXPECT_EQ(made->GetComponent<Probe>()->instantiatedAs, view->ViewId());  // inside the call
  EXPECT_TRUE(view->IsMine());
  EXPECT_TRUE(guest.RoomObjects().empty());
  Engine::Step();
  ASSERT_EQ(guest.RoomObjects().size(), 1u);
  auto copy = guest.RoomObjects()[0];
  EXPECT_EQ(copy->ViewId(), view->ViewId());
  EXPECT_FALSE(copy->IsMine());
  EXPECT_EQ(ProbeOf(copy).instantiatedAs, view->ViewId());

  // Drops what was read before the measured period, so the reads checked below come from the two
  // seconds that follow.
  ProbeOf(copy).read.clear();
  const int sentBefore = ProbeOf(view).sent;
  Engine::StepSeconds(2);
  // Two seconds at ten writes a second make 20, however many frames were stepped.
  EXPECT_EQ(ProbeOf(view).sent - sentBefore, 20);  // ten a second
  EXPECT_EQ(ProbeOf(copy).sent, 0);                // the guest sends none
  ASSERT_FALSE(ProbeOf(copy).read.empty());
  EXPECT_EQ(ProbeOf(copy).read.back(), PropertyValue(ProbeOf(view).sent));
  EXPECT_TRUE(IsNull(ProbeOf(copy).extra));

  // a late joiner gets the object after its join, and the object passes on with the master
  auto& late = Connected();
  auto lateEvents = RoomEvents::On(late);
  late.JoinOrCreateRoom("100001");
  ASSERT_TRUE(StepUntil([&] { return late.InRoom(); }));
  ASSERT_EQ(late.RoomObjects().size(), 1u);
  auto lateCopy = late.RoomObjects()[0];
  master.Disconnect();
  Engine::StepFrames(2);
  EXPECT_FALSE(view);  // gone with the master's room
  EXPECT_TRUE(guest.IsMasterClient());
  EXPECT_TRUE(copy->IsMine());
  // The late joiner hears of a single switch, to the guest, who had been in the room longer.
  EXPECT_EQ(lateEvents->masters, (std::vector<int>{guest.LocalPlayer().actorNumber}));
  Engine::StepSeconds(1);
  ASSERT_FALSE(ProbeOf(lateCopy).read.empty());
  // The guest's copy had sent nothing while it was not the master. The late copy now matches its
  // counter, so the stream comes from the new master.
  EXPECT_EQ(ProbeOf(lateCopy).read.back(), PropertyValue(ProbeOf(copy).sent));
}

}  // namespace
