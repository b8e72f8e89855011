/*
 * Draws the battle lobby and counts the strokes found at each text's path, so a label that exists
 * but leaves no ink fails. SetUp fills the save data and the player record, builds the lobby view
 * and hands it to the manager, so both tests start from a lobby with every score line filled. The
 * first test follows the start button through its confirmation to the waiting text; the second
 * shows the presentation panel by hand, without a match.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_parts_gui.h"
#include "battle/lobby/battle_menu.h"
#include "battle/lobby/battle_popups_gui.h"
#include "battle/match/battle_manager.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/driver.h"
#include "platform/save/save_file.h"
#include "support/desktop_fixture.h"
#include "support/game_fixture.h"

namespace {

using pixels::StrokesIn;

const std::string kLobby = "Canvas/Lobby/";

class BattleLobbyRender : public RenderedGame<GameFixture> {
 protected:
  void SetUp() override {
    RenderedGame::SetUp();
    RegisterBattlePopupTemplates();
    // Marks the tutorial as seen; otherwise its popup would open over the lobby in a new save
    // file.
    platform::save::SaveBool("BattleTutorial", true);
    platform::save::SaveInt("BATTLLE001win", 12);
    platform::save::SaveInt("BATTLLE001lose", 3);
    platform::save::SaveInt("BATTLLE001continuewin", 4);
    SVC::PlayerData()->Main->UserName = "<i>ゆうき</i>";
    // The rank line stays empty at 0 experience and the streak line below a streak of 2, so 8 and
    // the 4 above give both texts something to draw.
    SVC::PlayerData()->Main->Exp = 8;
    auto controller = engine::GameObject::Create("BattleManager");
    auto manager = controller->AddComponent<BattleManager>();
    BattleViews views;
    views.switchobject = controller->AddComponent<SwitchObject>();
    views.switchobject->_objects = {battle_scene::BuildLobbyView(ui::CreateCanvas("Canvas"), views)};
    manager->SetViews(views);
    engine::Engine::StepFrames(3);
  }
};

TEST_F(BattleLobbyRender, TheLobbysTextsAreDrawn) {
  desktop::Picture picture = Draw("battle-lobby");
  for (const char* path : {"Wait/MenuText", "Wait/PlayerScore/Name", "Wait/PlayerScore/Rank", "Wait/PlayerScore/Score",
                           "Wait/PlayerScore/Streak", "Wait/SelectFlame/MenuMessage", "Wait/MatchingButton/Label",
                           "Wait/RankingButton/Label", "Wait/TutorialButton/Label"})
    EXPECT_GT(StrokesIn(picture, kLobby + path), 100) << path;

  ASSERT_TRUE(ui::driver::Press(kLobby + "Wait/MatchingButton"));
  engine::Engine::StepFrames(2);
  picture = Draw("battle-lobby-confirm");
  EXPECT_GT(StrokesIn(picture, "PopupBattleComfirm/Panel/Message"), 300);
  ASSERT_TRUE(ui::driver::Press("PopupBattleComfirm/Panel/Ok"));
  engine::Engine::StepFrames(2);
  picture = Draw("battle-lobby-waiting");
  EXPECT_GT(StrokesIn(picture, kLobby + "Wait/WaitingText/Text"), 200);
}

TEST_F(BattleLobbyRender, ThePresentationsTextsAreDrawn) {
  auto menu = BattleMenu::main;
  ASSERT_TRUE(menu);
  menu->waitObj->SetActive(false);
  // Enemy/Streak is missing from the paths below because no text is set for it here.
  menu->_matchingObj->SetActive(true);
  menu->_myName->text = "<i>ゆうき</i>";
  menu->_matchPlayerRank->text = "100級";
  menu->_mycontinues->text = "4連勝中";
  menu->_enemyName->text = "たろう";
  menu->_matchEnemyRank->text = "93級";
  engine::Engine::StepFrames(2);
  const desktop::Picture picture = Draw("battle-lobby-presentation");
  for (const char* path : {"Player/Name", "Player/Rank", "Player/Streak", "Enemy/Name", "Enemy/Rank", "VS"})
    EXPECT_GT(StrokesIn(picture, kLobby + "Matching/" + path), 100) << path;
}

}  // namespace
