#include <gtest/gtest.h>

#include <string>

#include "battle_net/photon_params.h"
#include "battle_net/photon_service.h"
#include "battle_net/player_photon_view.h"
#include "core/services/player_data_service.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/driver.h"
#include "platform/rooms/game_rooms.h"
#include "platform/save/save_file.h"
#include "support/battle_match_fixture.h"

using engine::Engine;

namespace {

class BattleLateJoin : public BattleMatchFixture {};

// The game joins a room whose creator, alone at its first poll in play, has just made the AI's
// view and sent the room's close: the service lets the join in while the close is on its way.
// The game takes no part beside the AI: it leaves, the creator's match stays two, and the
// game offers another room or the way home with the life given back.
TEST_F(BattleLateJoin, AGameLetInAsPlayBeginsLeavesAndTheCreatorsMatchStaysTwo) {
  for (const bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "another room" : "home");
    base::ResetGlobals();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    auto& record = *SVC::PlayerData()->Main;
    record.Stamina = 3;
    RoomPeer creator("いち");
    ASSERT_TRUE(creator.Join("123456"));
    creator.StampCreateAt(3);
    creator.MakeView({{"UserId", creator.UserId()}, {"Name", creator.Name()}});
    creator.Client().SetLatencyFrames(3);
    auto& game = PhotonService::Client();
    game.SetLatencyFrames(3);
    ASSERT_NO_FATAL_FAILURE(StartWithLife());
    EXPECT_FLOAT_EQ(record.Stamina, 2);

    ASSERT_TRUE(RoomPeer::StepUntil([&] { return game.State() == platform::rooms::ClientState::Joining; }));
    Engine::Step();
    // The creator's first poll in play.
    creator.MakeView({{"UserId", engine::Guid::NewGuid()}, {"Name", std::string("たろう")}});
    creator.BeginPlay();
    creator.Client().SetRoomOpen(false);
    creator.Client().SetRoomVisible(false);
    ASSERT_TRUE(RoomPeer::StepUntil([&] { return game.InRoom(); }, 10)) << "the join did not race the close";

    ASSERT_TRUE(StepUntilShown("PopupMessage", 3 * 60));
    EXPECT_EQ(ui::driver::TextOf("PopupMessage/Panel/Message"), "対戦部屋に入れませんでした\nもう一度さがしますか?");
    EXPECT_FALSE(game.InRoom());
    EXPECT_FALSE(ui::driver::IsShown("Canvas/Lobby/Matching"));
    EXPECT_TRUE(PhotonService::PlayerList.empty());
    ASSERT_TRUE(RoomPeer::StepUntil([&] { return creator.Client().CurrentRoom()->PlayerCount() == 1; }, 10));
    const auto room = platform::rooms::Service().Server().FindRoom(LEXIQUOR_APP_VERSION, "123456");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->players.size(), 1u);
    EXPECT_EQ(room->objects.size(), 2u);

    if (retry) {
      ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/Ok"));
      ASSERT_TRUE(RoomPeer::StepUntil([] { return ui::driver::IsShown("Canvas/Lobby/Matching"); }, 60 * 10));
      EXPECT_NE(game.CurrentRoom()->name, "123456");
      ASSERT_EQ(PhotonService::PlayerList.size(), 2u);
      EXPECT_TRUE(PhotonService::PlayerList[0]->IsLocalPlayer());
      EXPECT_EQ(Manager()->EnemyName(), PhotonService::PlayerList[1]->Name());
      EXPECT_FLOAT_EQ(record.Stamina, 2);
      continue;
    }
    ASSERT_TRUE(ui::driver::Press("PopupMessage/Panel/SecondButton"));
    Engine::StepFrames(2);
    EXPECT_FLOAT_EQ(record.Stamina, 3);
    EXPECT_EQ(platform::save::LoadInt(PhotonParams::BattlePath + "lose", -1), -1);
    EXPECT_TRUE(RoomPeer::StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Home"; }, 60 * 10));
  }
}

}  // namespace
