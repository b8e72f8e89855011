/*
 * Draws the battle ranking popup for a single player and checks that title, own line, first row
 * and button labels are visible. The save data is filled before the popup opens, since the opening
 * sends the player's score and then fetches the list in which it appears.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/ranking/popup_battle_ranking.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "platform/save/save_file.h"
#include "support/desktop_fixture.h"
#include "support/game_fixture.h"

namespace {

using pixels::DarkInk;

class BattleRankingRender : public RenderedGame<GameFixture> {};

TEST_F(BattleRankingRender, TheListShowsTheTitleTheOwnLineAndTheRows) {
  RegisterBattleRankingTemplate();
  platform::save::SaveString("ORIGINAL_UUID", "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
  SVC::PlayerData()->Main->UserName = "<b>たろう</b>";
  platform::save::SaveInt("BATTLLE001win", 12345);
  PelbinExtensions::Open<PopupBattleRanking>(Popups::PopupBattleRanking, nullptr);
  // One flush is not enough: an answer may lead to the next request, which goes out in a later
  // frame, so stepping and flushing alternate.
  for (int i = 0; i < 10; ++i) {
    engine::Engine::Step();
    ASSERT_TRUE(platform::mobile_backend::Client().Flush());
  }
  engine::Engine::StepFrames(2);
  const desktop::Picture picture = Draw("battle_ranking");
  const std::string panel = "PopupBattleRanking/Panel/";
  for (const char* path : {"Title", "MyRank", "MyPoint", "Scroll/Content/Row0/Rank", "Scroll/Content/Row0/Name",
                           "Scroll/Content/Row0/Point"}) {
    SCOPED_TRACE(path);
    EXPECT_GT(DarkInk(picture, panel + path).count, 100);
  }
  for (const char* label : {"SwitchButton/Label", "FetchButton/Label"})
    EXPECT_GT(pixels::StrokesIn(picture, panel + label), 100) << label;
  // The one stored row is the player's own, so the 12345 wins come back here with digit grouping.
  EXPECT_EQ(ui::driver::TextOf(panel + "Scroll/Content/Row0/Point"), "12,345");
}

}  // namespace
