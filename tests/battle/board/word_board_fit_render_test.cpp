#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/catalog.h"
#include "support/desktop_fixture.h"
#include "support/engine_fixture.h"
#include "support/word_board_fixture.h"

namespace {

struct Sentence {
  int id = 0;
  std::vector<std::string> words;
};

// Every word-ordering question the game ships, its words split as the answer input splits them.
std::vector<Sentence> ShippedSentences() {
  std::ifstream in(assets::AssetsRoot() / "master" / "game_master.json");
  const auto master = nlohmann::json::parse(in, nullptr, false);
  std::vector<Sentence> out;
  if (master.is_discarded()) return out;
  for (const auto& row : master.value("ExamList", nlohmann::json::array())) {
    if (row.value("BlockPickup", "") != "●") continue;
    Sentence sentence{row.value("Id", 0), {}};
    const std::string split = row.value("BlockSplit", "");
    size_t from = 0;
    for (size_t at = split.find(','); at != std::string::npos; at = split.find(',', from)) {
      sentence.words.push_back(split.substr(from, at - from));
      from = at + 1;
    }
    sentence.words.push_back(split.substr(from));
    out.push_back(std::move(sentence));
  }
  return out;
}

class WordBoardFit : public RenderedGame<WordBoardOn<EngineFixture>> {
 protected:
  // How far (in screen pixels) the object at `path` reaches past the screen's edges; 0 inside.
  static float Overflow(const engine::Ref<engine::GameObject>& object) {
    const ui::Rect r = ui::RectOf(object)->CanvasBounds();
    return std::max({0.0f, -r.x, r.x + r.width - 1080, -r.y, r.y + r.height - 1920});
  }

  // The worst overflow of every tile and frame on the board.
  float WorstOverflow() const {
    float worst = 0;
    for (const auto& tile : board_->_wardList) worst = std::max(worst, Overflow(tile->Owner()));
    for (const auto& frame : board_->_flameList) worst = std::max(worst, Overflow(frame->Owner()));
    return worst;
  }

  // Whether two frames cover each other, as a third row starting over the second would.
  bool FramesOverlap() const {
    for (size_t a = 0; a < board_->_flameList.size(); ++a)
      for (size_t b = a + 1; b < board_->_flameList.size(); ++b) {
        const ui::Rect r = ui::RectOf(board_->_flameList[a]->Owner())->CanvasBounds();
        const ui::Rect s = ui::RectOf(board_->_flameList[b]->Owner())->CanvasBounds();
        const float across = std::min(r.x + r.width, s.x + s.width) - std::max(r.x, s.x);
        const float up = std::min(r.y + r.height, s.y + s.height) - std::max(r.y, s.y);
        if (across > 0.5f && up > 0.5f) return true;
      }
    return false;
  }

  // Puts the tiles into the frames in the sentence's order, as a player would.
  bool Solve(const std::vector<std::string>& words) {
    for (size_t k = 0; k < words.size(); ++k) {
      const int nth = static_cast<int>(std::count(words.begin(), words.begin() + static_cast<long>(k), words[k]));
      if (!DragToFrame(words[k], static_cast<int>(k), nth)) return false;
    }
    return true;
  }
};

TEST_F(WordBoardFit, EveryShippedSentenceStaysOnTheScreenInThePoolAndInOrder) {
  const auto sentences = ShippedSentences();
  ASSERT_GE(sentences.size(), 20u) << "the rows marked for word ordering";
  for (const auto& sentence : sentences) {
    SCOPED_TRACE("ExamList Id " + std::to_string(sentence.id));
    Start(sentence.words);
    ASSERT_EQ(board_->_wardList.size(), sentence.words.size());
    EXPECT_EQ(WorstOverflow(), 0) << "a tile of the pool is off the screen";
    ASSERT_TRUE(Solve(sentence.words));
    ASSERT_TRUE(AnswerEnabled());
    EXPECT_EQ(WorstOverflow(), 0) << "a frame or its tile is off the screen";
    EXPECT_FALSE(FramesOverlap()) << "the frames need more than two rows";
  }
}

// The sentence whose frames reach furthest right: every word is drawn whole inside its tile.
TEST_F(WordBoardFit, TheWidestSentenceInOrderShowsEveryWordWholeOnTheScreen) {
  const std::vector<std::string> sentence{"This", "song", "brings", "back", "a", "memory", "of", "my", "childhood."};
  Start(sentence);
  ASSERT_TRUE(Solve(sentence));
  const desktop::Picture picture = Draw("word_board_widest");
  for (const auto& word : sentence) {
    SCOPED_TRACE(word);
    const ui::Rect tile = ui::RectOf(Tile(word)->Owner())->CanvasBounds();
    EXPECT_GE(tile.x, 0);
    EXPECT_LE(tile.x + tile.width, 1080);
    const pixels::Ink ink = pixels::FindInk(picture, tile, pixels::Light);
    EXPECT_GT(ink.count, 40);
    EXPECT_GT(ink.left, static_cast<int>(tile.x) + 8) << "the word fits inside its tile";
    EXPECT_LT(ink.right, static_cast<int>(tile.x + tile.width) - 8);
  }
}

}  // namespace
