#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_parts_gui.h"
#include "battle/board/battle_select_question.h"
#include "dragdrop/board_geometry.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/driver.h"
#include "engine/ui/rect_transform.h"

// The word-ordering board as the battle builds it, under "Canvas", with the verdicts it gives.
template <class Base>
class WordBoardOn : public Base {
 protected:
  static constexpr const char* kContent = "Canvas/WordBoard/Board/Content/";
  static constexpr const char* kAnswerButton = "Canvas/WordBoard/AnswerButton";

  void SetUp() override {
    Base::SetUp();
    canvas_ = ui::CreateCanvas("Canvas");
    board_ = battle_scene::BuildWordBoard(canvas_);
    board_->verdict = [this](bool right) { verdicts_.push_back(right); };
    engine::Engine::Step();
  }

  // Builds the board for `words` and waits until every tile stands in place.
  void Start(const std::vector<std::string>& words) {
    board_->Init(words);
    engine::Engine::StepFrames(3 * static_cast<int>(words.size()) + 1);
  }

  DragDropManager& Manager() const { return *board_->_ddManager; }
  int Frames() const { return static_cast<int>(Manager().AllPanels.size()); }
  bool AnswerEnabled() const { return board_->_answerBtn->interactable; }

  // The `nth` tile (in creation order) showing `word`.
  engine::Ref<BattleSelectWardContent> Tile(const std::string& word, int nth = 0) const {
    for (const auto& tile : board_->_wardList)
      if (tile && tile->_targetStr == word && nth-- == 0) return tile;
    ADD_FAILURE() << "no tile " << word;
    return {};
  }
  std::string TilePath(const std::string& word, int nth = 0) const {
    auto tile = Tile(word, nth);
    return tile ? kContent + tile->Owner()->Name() : std::string();
  }
  ui::Vec2 TileCentre(const std::string& word, int nth = 0) const {
    return dragdrop::WorldPosition(*ui::RectOf(Tile(word, nth)->Owner()));
  }
  ui::Vec2 FrameCentre(int k) const { return dragdrop::WorldPosition(*ui::RectOf(Manager().AllPanels[k]->Owner())); }

  // Drags a tile onto frame k as a player would, then lets the delayed refresh run.
  bool DragToFrame(const std::string& word, int k, int nth = 0) {
    const bool reached = ui::driver::Drag(TilePath(word, nth), FrameCentre(k));
    engine::Engine::StepSeconds(0.2);
    return reached;
  }

  // The word of the tile in each frame, "" for an empty frame.
  std::vector<std::string> WordsInFrames() const {
    std::vector<std::string> words;
    for (const auto& id : Manager().IdManager) {
      std::string word;
      for (const auto& object : Manager().ObjectsWithId(id))
        if (auto tile = object->template GetComponent<BattleSelectWardContent>()) word = tile->_targetStr;
      words.push_back(id.empty() ? "" : word);
    }
    return words;
  }

  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<BattleSelectQuestion> board_;
  std::vector<bool> verdicts_;
};
