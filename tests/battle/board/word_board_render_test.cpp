/*
 * Draws the word board with two of four tiles placed and reads the picture's pixels, to prove that
 * words, an empty frame and the answer button are really visible. Tile and frame positions come
 * from the canvas and are used to look up the matching places in the picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/desktop_fixture.h"
#include "support/engine_fixture.h"
#include "support/word_board_fixture.h"

namespace {

class WordBoardRender : public RenderedGame<WordBoardOn<EngineFixture>> {};

TEST_F(WordBoardRender, TilesShowTheirWordsWithinThemAndTheFramesAreDrawn) {
  const std::vector<std::string> sentence{"I", "like", "green", "apples"};
  Start(sentence);
  ASSERT_TRUE(DragToFrame("I", 0));
  ASSERT_TRUE(DragToFrame("like", 1));
  const desktop::Picture picture = Draw("word_board");

  for (const auto& word : sentence) {
    SCOPED_TRACE(word);
    const std::string path = TilePath(word);
    EXPECT_GT(pixels::StrokesIn(picture, path), 40);
    const ui::Rect tile = ui::RectOf(ui::driver::Find(path))->CanvasBounds();
    const pixels::Ink ink = pixels::FindInk(picture, tile, pixels::Light);
    // Light pixels closer than 8 to the tile's side would mean that the word touches or crosses
    // the edge.
    EXPECT_GT(ink.left, static_cast<int>(tile.x) + 8) << "the word fits inside its tile";
    EXPECT_LT(ink.right, static_cast<int>(tile.x + tile.width) - 8);
  }
  EXPECT_GT(ui::RectOf(Tile("apples")->Owner())->Size().x, ui::RectOf(Tile("I")->Owner())->Size().x * 2);

  // Two tiles fill frames 0 and 1, which brings up frame 2, still empty; its centre must show the
  // frame's own colour.
  const ui::Vec2 empty = FrameCentre(2);
  EXPECT_TRUE(pixels::Near(pixels::AtCanvas(picture, empty.x, empty.y), pixels::Rgb{214, 202, 184}))
      << "the empty frame is drawn";
  EXPECT_GT(pixels::StrokesIn(picture, kAnswerButton), 100);
}

}  // namespace
