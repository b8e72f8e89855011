#pragma once

#include <array>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// The result view of a battle: both players with their right answers, the verdict, and the
// local battle record and winning streak, saved when it opens.
class BattleResultControl : public engine::Component {
 public:
  engine::Ref<ui::Text> _judge;
  engine::Ref<ui::Text> _myscore;
  engine::Ref<ui::Text> _mycontinuescore;
  std::array<engine::Ref<ui::Text>, 2> _pNames;
  std::array<engine::Ref<ui::Text>, 2> _pScores;
  std::array<engine::Ref<ui::Image>, 2> _pImages;
  engine::Ref<engine::GameObject> _answerButton;
  engine::Ref<engine::GameObject> _resultButton;
  engine::Ref<anim::Animator> _anim;  // bool "IsPlay"

  void Init();
  // Ends the match's connection: clears the driver's five room handlers, disconnects, empties
  // the view list and the local player's properties. Runs once, 1 s after the result shows,
  // or when the view goes before that.
  void EndGame();
  void ReloadScene();
  void OpenRanking();

 protected:
  void OnDestroy() override;

 private:
  void EndCheck();
  void ResultView();

  bool shown_ = false;
  bool ended_ = false;
};
