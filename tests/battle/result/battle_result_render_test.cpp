/*
 * Plays a match to its end, lets the result screen settle for five frames, renders it once and
 * counts the dark or stroke pixels under each text path, so a line that holds text but is not
 * drawn still fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/battle_result_fixture.h"
#include "support/desktop_fixture.h"

namespace {

using pixels::DarkInk;

class BattleResultRender : public RenderedGame<BattleResultFixture> {};

TEST_F(BattleResultRender, TheVerdictTheRowsAndTheRecordAreDrawn) {
  ASSERT_NO_FATAL_FAILURE(EnterPlay());
  SaveRecord(11, 4, 2);
  // The saved streak of 2 plus this 7 to 5 win gives the 3 in the streak line; a streak too short
  // would leave that line empty with nothing to measure.
  SetMine(7, 10);
  SetTheirs(5, 10);
  Result()->Init();
  engine::Engine::StepFrames(5);
  ASSERT_EQ(ResultText("Streak"), "3連勝中!");
  const desktop::Picture picture = Draw("battle_result");
  for (const char* path : {"Judge", "Row0/Name", "Row0/Score", "Row1/Name", "Row1/Score", "Record"}) {
    SCOPED_TRACE(path);
    EXPECT_GT(DarkInk(picture, std::string(kResult) + path).count, 200);
  }
  for (const char* path : {"Streak", "NewBattleButton/Label", "RankingButton/Label", "Row0/Rank", "Row1/Rank"})
    EXPECT_GT(pixels::StrokesIn(picture, std::string(kResult) + path), 100) << path;
}

}  // namespace
