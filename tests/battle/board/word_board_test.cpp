/*
 * Tests the word-ordering board: tiles are made over several frames, dragged into answer frames,
 * and judged against the sentence. Filling the frames brings up the next one until there is one
 * per word, then the answer button opens and CheckWard reports a verdict. The tests follow this
 * through the board's tile list and the drag manager's AllObjects, AllPanels and IdManager, which
 * must stay in step, even when a question is replaced while its tiles are still being made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/log/log.h"
#include "dragdrop/object_events.h"
#include "support/engine_fixture.h"
#include "support/word_board_fixture.h"

namespace {

using Words = std::vector<std::string>;
using WordBoard = WordBoardOn<EngineFixture>;

TEST_F(WordBoard, FramesGrowOneAtATimeAndTheAnswerOpensWhenTheLastIsFilled) {
  const Words sentence{"I", "like", "green", "apples"};
  Start(sentence);
  ASSERT_EQ(board_->_wardList.size(), 4u);
  EXPECT_EQ(Frames(), 1);
  EXPECT_EQ(ui::RectOf(Manager().AllPanels[0]->Owner())->anchoredPosition, (ui::Vec2{-140, 135}));
  EXPECT_FALSE(AnswerEnabled());

  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(sentence[k]);
    ASSERT_TRUE(DragToFrame(sentence[k], k));
    // A filled frame brings the next one, up to the number of words: after the first tile there
    // are 2, after the third 4, and the last adds none.
    EXPECT_EQ(Frames(), std::min(k + 2, 4));
    EXPECT_EQ(AnswerEnabled(), k == 3);
  }
  EXPECT_EQ(WordsInFrames(), sentence);
  EXPECT_EQ(Manager().AllPanels[3]->Id, "panel4");

  ASSERT_TRUE(ui::driver::Press(kAnswerButton));
  EXPECT_EQ(verdicts_, (std::vector<bool>{true}));
}

// A sentence, the tiles placed in its frames, and the verdict and log lines that must follow.
struct VerdictCase {
  const char* name;
  Words sentence;
  // The number tells tiles with equal words apart: {"so", 1} is the second "so" tile.
  std::vector<std::pair<std::string, int>> placed;  // word and which of its tiles, frame by frame
  bool right;
  Words lines;
};

class BoardVerdict : public WordBoard, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(BoardVerdict, ComparesTheWordsFrameByFrame) {
  const auto& c = GetParam();
  Start(c.sentence);
  for (size_t k = 0; k < c.placed.size(); ++k)
    ASSERT_TRUE(DragToFrame(c.placed[k].first, static_cast<int>(k), c.placed[k].second));
  ASSERT_TRUE(AnswerEnabled());
  // Drops what the dragging logged, so the lines checked below come from this verdict.
  base::log::Clear();

  ASSERT_TRUE(ui::driver::Press(kAnswerButton));
  EXPECT_EQ(verdicts_, (std::vector<bool>{c.right}));
  for (const auto& line : c.lines) EXPECT_TRUE(base::log::Contains(line)) << line;
  // The general text is part of each mismatch line, so a right answer must log none and a wrong
  // one at least one.
  EXPECT_EQ(base::log::Contains("節目が間違っています"), !c.right);
}

// The two "so" cases place the same two tiles in opposite order and both win, because words are
// compared and not tiles. Swapping "like" and "green" logs two lines, numbered from 1, with the
// expected word before the placed one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardVerdict,
    ::testing::Values(
        VerdictCase{"SameWordTwice", {"so", "so", "good"}, {{"so", 0}, {"so", 1}, {"good", 0}}, true, {}},
        VerdictCase{"SameWordTwiceTheOtherWay", {"so", "so", "good"}, {{"so", 1}, {"so", 0}, {"good", 0}}, true, {}},
        VerdictCase{"SecondAndThirdSwapped",
                    {"I", "like", "green", "apples"},
                    {{"I", 0}, {"green", 0}, {"like", 0}, {"apples", 0}},
                    false,
                    {"2節目が間違っています:like:green", "3節目が間違っています:green:like"}}),
    [](const auto& param) { return std::string(param.param.name); });

// A sentence with fewer tiles placed than it has words, and the log lines naming the gap.
struct GapCase {
  const char* name;
  Words sentence;
  Words placed;  // frame by frame
  Words lines;
};

class EmptyFrame : public WordBoard, public ::testing::WithParamInterface<GapCase> {};

TEST_P(EmptyFrame, IsNeverReadAsTheRightWord) {
  const auto& c = GetParam();
  Start(c.sentence);
  for (size_t k = 0; k < c.placed.size(); ++k) ASSERT_TRUE(DragToFrame(c.placed[k], static_cast<int>(k)));
  base::log::Clear();

  // Called directly because the answer button stays closed while a frame is empty.
  board_->CheckWard();
  EXPECT_EQ(verdicts_, (std::vector<bool>{false}));
  for (const auto& line : c.lines) EXPECT_TRUE(base::log::Contains(line)) << line;
}

// An empty frame is logged as an empty word after the last colon, as in "yes:" for the one-word
// sentence.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyFrame,
    ::testing::Values(GapCase{"OneWordNothingPlaced", {"yes"}, {}, {"1節目が間違っています:yes:"}},
                      GapCase{"LastFrameEmpty", {"good", "night"}, {"good"}, {"2節目が間違っています:night:"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WordBoard, MovingAPlacedTileIntoTheEmptyLastFrameAddsNoFrame) {
  Start({"I", "like", "green", "apples"});
  ASSERT_TRUE(DragToFrame("I", 0));
  ASSERT_TRUE(DragToFrame("like", 1));
  ASSERT_EQ(Frames(), 3);

  // Moving "I" fills the last frame but empties the first. Two of the three frames are filled, as
  // before, so a fourth must not appear.
  ASSERT_TRUE(DragToFrame("I", 2));
  EXPECT_EQ(WordsInFrames(), (Words{"", "like", "I"}));
  EXPECT_EQ(Frames(), 3);
  EXPECT_FALSE(AnswerEnabled());

  // Now all three frames are filled, which brings the fourth and last one.
  ASSERT_TRUE(DragToFrame("green", 0));
  EXPECT_EQ(WordsInFrames(), (Words{"green", "like", "I", ""}));
}

// Tiles exactly 100 wide, whatever their text.
engine::Ref<engine::GameObject> FixedTile(const engine::Ref<engine::GameObject>& parent) {
  auto tile = ui::CreateUiObject("Tile", parent);
  // A fixed width makes the expected positions plain sums, free of font measurements.
  ui::RectOf(tile)->sizeDelta = {100, 50};
  tile->AddComponent<ui::Image>();
  tile->AddComponent<ObjectSettings>()->DDM = DragDropManager::DDM;
  tile->AddComponent<ObjectEvents>();
  tile->AddComponent<BattleSelectWardContent>();
  return tile;
}

TEST_F(WordBoard, TilesStandEdgeToEdgeFromTheLeftAndWrapSixtyLower) {
  // Has to be replaced before Start, which builds the tiles with it.
  board_->_createNode = FixedTile;
  const float row = board_->_createFirstNodePosition.y;
  Start({"a", "b", "c", "d", "e"});
  // Neighbours are 100 apart, one tile's width: -138, -38, 62, 162. A fifth at 262 does not fit
  // the row, so it goes back to -138, 60 lower.
  const ui::Vec2 expected[] = {{-138, row}, {-38, row}, {62, row}, {162, row}, {-138, row - 60}};
  ASSERT_EQ(board_->_wardList.size(), 5u);
  for (int n = 0; n < 5; ++n)
    EXPECT_EQ(ui::RectOf(board_->_wardList[n]->Owner())->anchoredPosition, expected[n]) << "tile " << n;

  Start({"f", "g"});
  ASSERT_EQ(board_->_wardList.size(), 2u);
  EXPECT_EQ(ui::RectOf(board_->_wardList[0]->Owner())->anchoredPosition, expected[0]);
  EXPECT_EQ(ui::RectOf(board_->_wardList[1]->Owner())->anchoredPosition, expected[1]);
  // The first question used up obj1 to obj5, so the sixth tile made is the first of this one.
  EXPECT_EQ(board_->_wardList[0]->objset->Id, "obj6") << "tile numbers go on over the questions";
  EXPECT_EQ(Manager().AllPanels[0]->Id, "panel1") << "frame numbers start again";
}

TEST_F(WordBoard, ARebuildInTheMiddleOfTheTilesMakesOnlyTheNewQuestionsTiles) {
  board_->Init({"one", "two", "three", "four"});
  // Stops halfway through the building: two tiles exist, but one of them is registered with the
  // drag manager so far.
  engine::Engine::StepFrames(4);
  ASSERT_EQ(Manager().AllObjects.size(), 1u);
  ASSERT_EQ(board_->_wardList.size(), 2u);
  ui::driver::Drag(TilePath(board_->_wardList[0]->_targetStr), FrameCentre(0));  // its refresh still pending

  board_->Init({"x", "y"});
  // Enough frames for leftover work of the first question to run; if it had survived, its tiles
  // would be among those counted below.
  engine::Engine::StepFrames(30);
  Words made;
  for (const auto& tile : board_->_wardList) made.push_back(tile->_targetStr);
  // Sorted because the order in which the tiles are made is not what this test checks.
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, (Words{"x", "y"}));
  EXPECT_EQ(Manager().AllObjects.size(), 2u);
  EXPECT_TRUE(board_->_createWardList.empty());
  auto content = ui::driver::Find("Canvas/WordBoard/Board/Content");
  EXPECT_EQ(content->Children().size(), 3u) << "two tiles and the first frame";
  // The new question has one frame and nothing in it, so the tile dropped before the rebuild must
  // have left no id behind.
  EXPECT_EQ(Manager().IdManager, (Words{""}));

  ASSERT_TRUE(DragToFrame("x", 0));
  EXPECT_EQ(WordsInFrames(), (Words{"x", ""}));
}

TEST_F(WordBoard, ATileDroppedWhileOthersAreMadeKeepsItsFrame) {
  board_->Init({"one", "two", "three"});
  // Stops when one tile is registered, so the drop below happens while two others are still to
  // come.
  engine::Engine::StepFrames(3);
  ASSERT_EQ(Manager().AllObjects.size(), 1u);
  // The word is read from the tile rather than assumed, as any of the three may be made first.
  const std::string first = board_->_wardList[0]->_targetStr;
  ASSERT_TRUE(DragToFrame(first, 0));

  engine::Engine::StepFrames(10);
  ASSERT_EQ(Manager().AllObjects.size(), 3u);
  // Registering the later tiles must not send the placed one back or empty its frame.
  EXPECT_EQ(WordsInFrames(), (Words{first, ""}));
  EXPECT_TRUE(Tile(first)->objset->DefaultPanel);
}

}  // namespace
