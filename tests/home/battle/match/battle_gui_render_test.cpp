/*
 * Plays one whole match and draws it at each stage, counting the strokes inside named rectangles
 * to prove that their texts are really visible. The peer wins all ten questions. On four of them
 * the player buzzes first and lets the overlay's countdown run out, so that the question and the
 * answer overlay can be drawn; on the others the peer scores straight away. Each stage starts from
 * where the last one left the match, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/answer/battle_answer_control.h"
#include "engine/ui/driver.h"
#include "support/battle_match_fixture.h"
#include "support/desktop_fixture.h"

namespace {

using pixels::StrokesIn;

// The Battle scene as a match shows it, drawn whole: the score board and clock above the
// question, the announcement, the overlay of each input kind and the result.
class BattleSceneRender : public RenderedGame<BattleMatchFixture> {};

TEST_F(BattleSceneRender, AMatchIsDrawnFromTheAnnouncementToTheResult) {
  // A fatal assertion inside a helper only returns from that helper; this wrapper makes the test
  // stop as well.
  ASSERT_NO_FATAL_FAILURE(EnterLobby());
  EXPECT_GT(StrokesIn(Draw("battle-scene-lobby"), std::string(kLobby) + "MatchingButton/Label"), 100);
  ASSERT_NO_FATAL_FAILURE(StartWithLife());
  JoinPeer();
  engine::Engine::StepFrames(60);
  auto waiting = Draw("battle-scene-waiting");
  EXPECT_GT(StrokesIn(waiting, std::string(kLobby) + "WaitingText/Text"), 200);
#ifdef LEXIQUOR_DEVELOPER_BUILD
  EXPECT_GT(StrokesIn(waiting, std::string(kLobby) + "WaitingText/NetworkStatus/Players"), 100);
#else
  // The connection's state is for developers: nothing is written below the waiting indicator.
  EXPECT_FALSE(ui::driver::Find(std::string(kLobby) + "WaitingText/NetworkStatus"));
  const ui::Rect indicator = ui::RectOf(ui::driver::Find(std::string(kLobby) + "WaitingText"))->CanvasBounds();
  // Canvas y grows upwards, so the rectangle from 0 to the indicator's lower edge is everything
  // beneath it.
  EXPECT_EQ(pixels::DarkInk(waiting, ui::Rect{0, 0, 1080, indicator.y}).count, 0);
#endif

  ASSERT_TRUE(RoomPeer::StepUntil([] { return ui::driver::IsShown("Canvas/MatchHud"); }, 60 * 15));
  engine::Engine::StepFrames(20);
  auto picture = Draw("battle-scene-announcement");
  EXPECT_GT(StrokesIn(picture, "Canvas/MatchHud/NextQuestion/Text"), 300);
  EXPECT_GT(StrokesIn(picture, "Canvas/MatchHud/ScoreBoard/MyName"), 100);
  EXPECT_GT(StrokesIn(picture, "Canvas/MatchHud/ScoreBoard/EnemyName"), 100);

  // Indexed by question number minus one, with an empty name for a question that is not drawn.
  // Questions 1, 2, 6 and 9 are drawn.
  const char* kinds[] = {"choice", "translation", "", "", "", "typing", "", "", "ordering"};
  for (int q = 1; q <= 10; ++q) {
    SCOPED_TRACE("question " + std::to_string(q));
    ASSERT_TRUE(StepUntilBuzzable());
    // The table has nine entries, so question 10 must not index it.
    const std::string kind = q <= 9 ? kinds[q - 1] : "";
    if (!kind.empty()) {
      engine::Engine::StepFrames(3);  // the picture loads
      picture = Draw("battle-scene-question-" + kind);
      EXPECT_GT(StrokesIn(picture, std::string(kQuestion) + "Title"), 200);
      EXPECT_GT(StrokesIn(picture, "Canvas/MatchHud/Timer/Text"), 50);
      ASSERT_TRUE(ui::driver::Press(std::string(kQuestion) + "AnswerButton"));
      // The ordering overlay of question 9 is given 40 frames before it is drawn, the others 2.
      engine::Engine::StepFrames(q == 9 ? 40 : 2);
      picture = Draw("battle-scene-answer-" + kind);
      const auto& answers = *BattleAnswerControl::main;
      if (answers._questionType == AnswerInput::Choice) {
        EXPECT_GT(StrokesIn(picture, std::string(kAnswer) + "Choices/Choice0/Label"), 50);
      }
      if (answers._questionType == AnswerInput::Typing) {
        EXPECT_GT(StrokesIn(picture, std::string(kAnswer) + "Typing/Key0/Label"), 20);
      }
      if (answers._questionType == AnswerInput::Ordering) {
        // The tiles' object names are known only at run time, so the path is built from the first
        // tile's owner.
        const auto& tiles = answers._battlesSelectQuestion->_wardList;
        ASSERT_FALSE(tiles.empty());
        EXPECT_GT(StrokesIn(picture, std::string(kBoard) + "Board/Content/" + tiles.front()->Owner()->Name()), 50);
      }
      // The overlay's own countdown runs out: a miss, and the peer takes the question.
      ASSERT_TRUE(RoomPeer::StepUntil([] { return !ui::driver::IsShown("Canvas/Answer"); }, 60 * 20));
      ASSERT_TRUE(Manager()->IsMissAnswer());
    }
    // Taken before the peer scores, so that the wait below ends on this question's close and not
    // on an earlier one.
    const int before = QuestionsClosed();
    PeerScores();
    ASSERT_TRUE(StepUntilClosed(before));
  }
  // At 10 to 0 there is no tie to play off, so the result follows the tenth question.
  ASSERT_TRUE(StepUntilResult(60 * 10));
  engine::Engine::StepSeconds(1.5);
  picture = Draw("battle-scene-result");
  EXPECT_GT(StrokesIn(picture, std::string(kResult) + "Judge"), 500);
  EXPECT_GT(StrokesIn(picture, std::string(kResult) + "Record"), 100);
}

}  // namespace
