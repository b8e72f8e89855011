/*
 * Breaks matches off by a pause, a lost link on either side, a requested disconnect, a change of
 * master or a destroyed driver, and checks what is saved, shown and left behind. The same event
 * counts differently by phase: a pause or a lost link saves a loss only once play has begun, so
 * the tests either stop at StartMatch or go on with StepUntilPlay. Disconnects and notices arrive
 * over later frames, which is why the checks step or wait first.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/time/wall_clock.h"
#include "battle_net/text_information.h"
#include "platform/save/save_file.h"
#include "support/battle_net_fixture.h"

using engine::Engine;
using R = PhotonRoomCustomPropertyType;
using P = PhotonPlayerCustomPropertyType;

namespace {

class MatchEnd : public BattleNetFixture {
 protected:
  // The default of -1 tells a key that was never written from a saved 0.
  static int Saved(const std::string& key) { return platform::save::LoadInt(PhotonParams::BattlePath + key, -1); }
  // Waits for the popup and then compares its text, so a wrong notice fails just as a missing one
  // does.
  static bool NoticeShows(const std::string& text) {
    return StepUntil([] { return ui::driver::IsShown("PopupMessage"); }, 30) &&
           Shown("PopupMessage/Panel/Message") == text;
  }
};

TEST_F(MatchEnd, PausingIsASurrenderOnlyDuringPlay) {
  platform::save::SaveInt(PhotonParams::BattlePath + "continuewin", 4);
  auto driver = StartMatch();
  // Still matching here, so this pause may neither show a notice nor write a loss.
  Engine::SetApplicationPause(true);
  Engine::SetApplicationPause(false);
  Engine::StepFrames(5);
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
  EXPECT_EQ(Saved("lose"), -1);

  ASSERT_TRUE(StepUntilPlay(driver));
  // This pause is not lifted, so the notice, the loss and the fall of the streak from 4 to 0 must
  // come from the pause itself and not from the return to the game.
  Engine::SetApplicationPause(true);
  EXPECT_TRUE(NoticeShows("途中退出を検出しました\n敗北扱いになります"));
  EXPECT_EQ(Saved("lose"), 1);
  EXPECT_EQ(Saved("continuewin"), 0);
  EXPECT_TRUE(PhotonService::PlayerList.empty());
  EXPECT_TRUE(StepUntil([] { return !Client().IsConnected(); }, 5));
  EXPECT_TRUE(Client().LocalPlayer().customProperties.empty());
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Close"));
  EXPECT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Home"; }));
}

// Stalls of the whole game (the wall clock jumps, the frames do not) in play against the AI,
// over frames enough that some stall finds nothing of the game's on its way to the service.
TEST_F(MatchEnd, AStallOfTheWholeGameIsNoDisconnect) {
  auto driver = StartMatch();
  ASSERT_TRUE(StepUntilPlay(driver));
  for (int frame = 0; frame < 12; ++frame) {
    // Fifteen seconds is more than the service's time-out, which the link tests below place
    // between 9 and 11 seconds. Only one frame passes per jump, so a time-out measured on the wall
    // clock alone would drop the player.
    base::WallClock::Advance(15);
    Engine::Step();
  }
  // Gives a late disconnect time to arrive before its absence is checked.
  Engine::StepSeconds(3);
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
  EXPECT_EQ(Saved("lose"), -1);
  EXPECT_TRUE(Client().InRoom());
  EXPECT_FALSE(driver->HasLeft());
}

TEST_F(MatchEnd, ALostLinkInPlayIsASurrenderAndThePeerIsToldAfterTheServiceTimeOut) {
  auto driver = StartMatch();
  auto& peer = PeerInGamesRoom();
  ASSERT_TRUE(StepUntilPlay(driver));
  Client().SetLinkLost(true);
  // The 9 seconds end before the time-out and the 2 after them pass it. Until then neither side
  // may notice: the peer sees nobody leave and the player sees no popup.
  Engine::StepSeconds(9);
  EXPECT_TRUE(peer.events->left.empty());
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
  Engine::StepSeconds(2);
  EXPECT_EQ(peer.events->left.size(), 1u);
  EXPECT_TRUE(NoticeShows("途中退出を検出しました\n敗北扱いになります"));
  EXPECT_EQ(Saved("lose"), 1);
}

TEST_F(MatchEnd, APeerWhoseLinkIsLostLeavesAfterTheTimeOutAndTheMatchEndsAsAWithdrawal) {
  auto driver = StartMatch();
  auto& peer = PeerInGamesRoom();
  ASSERT_TRUE(StepUntilPlay(driver));
  peer.Client().SetLinkLost(true);
  Engine::StepSeconds(9);
  EXPECT_FALSE(driver_.enemySurrender);
  Engine::StepSeconds(2);
  // The peer's time-out sets the surrender flag, ends the game and asks for the next question
  // once. The local link is sound, so no popup may appear on this side.
  EXPECT_TRUE(driver_.enemySurrender);
  EXPECT_TRUE(driver->IsGameEnd);
  EXPECT_EQ(driver_.nextQuestions, 1);
  EXPECT_EQ(TextInformation::Queue.back(), peer.Name() + "がAIになりました");
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
}

TEST_F(MatchEnd, ALostLinkBeforePlayGivesANoticeAndTheWayHomeWithoutALoss) {
  auto driver = StartMatch();
  Client().SetLinkLost(true);
  // The same 11 seconds as in play, but before it: the notice speaks of a lost connection, is
  // closed with Ok, and "lose" stays absent.
  Engine::StepSeconds(11);
  EXPECT_TRUE(NoticeShows("通信が切断されました\nホームに戻ります"));
  EXPECT_EQ(Saved("lose"), -1);
  ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
  EXPECT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Home"; }));
}

TEST_F(MatchEnd, ADisconnectTheGameAskedForIsNoSurrender) {
  auto driver = StartMatch();
  ASSERT_TRUE(StepUntilPlay(driver));
  // A second start ends the open connection first, as Connect does.
  driver->GameStart();
  ASSERT_TRUE(StepUntil([] { return Client().InRoom(); }));
  // This is the second disconnect the game itself asks for, after the one inside GameStart.
  // Neither may save a loss.
  PhotonService::RequestDisconnect();
  Engine::StepFrames(5);
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
  EXPECT_EQ(Saved("lose"), -1);
}

TEST_F(MatchEnd, TheMasterHandsItsRoomObjectsOverAndTheNewMasterStreamsThem) {
  auto& peer = NewPeer();
  // The peer joins first and so becomes the master; the game enters the same room second.
  ASSERT_TRUE(peer.Join("135790"));
  peer.StampCreateAt();
  auto driver = StartMatch();
  ASSERT_FALSE(Client().IsMasterClient());
  peer.MakeView({{"UserId", peer.UserId()}, {"Name", peer.Name()}});
  // The master makes a view for the local player too, with an AnswerCount of 7. The player's own
  // table holds 0, so the number shown tells which source the view reads.
  peer.MakeView({{"UserId", LocalUserId()}, {"Name", std::string(kLocalName)}, {"AnswerCount", 7}});
  ASSERT_TRUE(StepUntil([] { return PhotonService::PlayerList.size() == 2; }, 30));
  Engine::StepFrames(10);
  auto theirs = PhotonService::PlayerList[0];
  auto mine = PhotonService::PlayerList[1];
  EXPECT_EQ(theirs->Name(), peer.Name());
  EXPECT_EQ(mine->AnsweredCount(), 7);  // as the master streams it

  // Bound to the local player, the view shows the player's own table; the stream never writes it.
  mine->ManualUpdate();
  Engine::StepFrames(10);
  EXPECT_EQ(mine->AnsweredCount(), 0);
  EXPECT_EQ(
      PhotonPlayerExtension::GetCustomProperty<std::int32_t>(PhotonPlayerExtension::LocalPlayer(), P::AnswerCount), 0);

  // With the master gone the local player takes over. Both views belong to the room and outlast
  // the peer, keeping their values, and now count as the local player's own.
  peer.Client().Disconnect();
  ASSERT_TRUE(StepUntil([] { return Client().IsMasterClient(); }, 10));
  ASSERT_EQ(Client().RoomObjects().size(), 2u);
  for (const auto& view : Client().RoomObjects()) EXPECT_TRUE(view->IsMine());
  EXPECT_EQ(PhotonService::PlayerList.size(), 2u);
  EXPECT_TRUE(driver_.enemySurrender);
  EXPECT_EQ(theirs->Name(), peer.Name());
}

TEST_F(MatchEnd, ADestroyedDriverLeavesNoHandlersAndANewOneStartsWithAnEmptyViewList) {
  auto& target = PhotonService::Instance();
  // Taken before the match because this list need not be empty; the test only asks that the driver
  // removes what it added.
  const auto joinedBefore = target.OnJoinedRoomCB.Size();
  auto first = StartMatch();
  ASSERT_TRUE(StepUntilPlay(first));
  ASSERT_EQ(PhotonService::PlayerList.size(), 2u);  // the local player's and the AI's
  engine::Destroy(first->Owner());
  // Destroy takes effect with the engine's step, so the handlers are checked after it.
  Engine::Step();
  EXPECT_EQ(target.OnJoinedRoomCB.Size(), joinedBefore);
  EXPECT_TRUE(target.OnDisconnectedCB.Empty());
  EXPECT_TRUE(target.OnPhotonCustomRoomPropertiesChangedCB.Empty());
  EXPECT_FALSE(PhotonScene::main);
  // Still in the room with both views: a new driver starts with none of them.
  auto second = engine::GameObject::Create("PhotonScene")->AddComponent<PhotonScene>();
  EXPECT_TRUE(PhotonService::PlayerList.empty());
  // The second driver is gone before the disconnect, so the room's end is handled with no driver
  // present.
  engine::Destroy(second->Owner());
  Engine::Step();

  // The views leave the list when the room objects go with the room.
  PhotonService::RequestDisconnect();
  ASSERT_TRUE(StepUntil([] { return !Client().IsConnected(); }, 5));
  EXPECT_TRUE(PhotonService::PlayerList.empty());
  EXPECT_FALSE(ui::driver::IsShown("PopupMessage"));
}

TEST_F(MatchEnd, WritesMadeWhileDisconnectingReachTheNextRoom) {
  auto driver = StartMatch();
  PhotonService::RequestDisconnect();
  // The clear and the new name are written while the old connection is still closing; its clean-up
  // must not wipe them.
  driver->ClearLocalPlayer();
  PhotonPlayerExtension::SetCustomProperty(PhotonPlayerExtension::LocalPlayer(), P::Name, std::string("あたらしい"));
  ASSERT_TRUE(StepUntil([] { return !Client().IsConnected(); }, 5));
  // The whole table is compared, so a value left over from the match would fail as surely as a
  // lost name.
  const platform::rooms::PropertyTable kept{{"Name", std::string("あたらしい")}};
  EXPECT_EQ(Client().LocalPlayer().customProperties, kept);

  Client().Connect(LEXIQUOR_APP_VERSION);
  ASSERT_TRUE(StepUntil([] { return Client().InRoom(); }));
  auto& peer = PeerInGamesRoom();
  // Reads the peer's copy of the player, found by actor number. It shows that the name went
  // through the service into the new room and was not just kept locally.
  const auto* game = peer.Client().CurrentRoom()->GetPlayer(Client().LocalPlayer().actorNumber);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->customProperties, kept);
}

}  // namespace
