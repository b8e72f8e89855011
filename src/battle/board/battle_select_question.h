#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dragdrop/drag_drop_manager.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/controls.h"
#include "engine/ui/geometry.h"
#include "engine/ui/graphic.h"

// A word tile of the word-ordering board.
class BattleSelectWardContent : public engine::Component {
 public:
  engine::Ref<ui::Text> _targetText;
  engine::Ref<DragDropManager> ddmanager;
  engine::Ref<ObjectSettings> objset;
  std::string _targetStr;

  void UpdateText(const std::string& _text);
};

// An answer frame of the word-ordering board.
class BattleSelectFlame : public engine::Component {
 public:
  engine::Ref<ui::RectTransform> _targetRect;
  void SetSize(float _size);
};

// The word-ordering board: one tile per word in random order, answer frames added one at a
// time as they fill, and the check of the frames' words against the sentence.
class BattleSelectQuestion : public engine::Component {
 public:
  // Builds one tile or frame under `parent` and returns its object.
  using ObjectTemplate = std::function<engine::Ref<engine::GameObject>(const engine::Ref<engine::GameObject>& parent)>;

  // Tiles stand edge to edge from this left edge; a tile whose right edge would pass the right
  // limit starts a new row one step lower.
  static constexpr float kTileRowLeft = -188;
  static constexpr float kTileRowRight = 215;
  static constexpr float kTileRowStep = 60;
  static constexpr ui::Vec2 kFirstFramePosition{-140, 135};
  static constexpr float kNewFrameWidth = 100;
  static constexpr float kSmallestFrameWidth = 20;

  static inline engine::Ref<BattleSelectQuestion> main;

  engine::Ref<DragDropManager> _ddManager;
  ObjectTemplate _createNode;   // a tile with ObjectSettings, ObjectEvents and BattleSelectWardContent
  ObjectTemplate _createFlame;  // a frame with PanelSettings and BattleSelectFlame
  engine::Ref<engine::GameObject> _targetCreateFlame;  // parent of every tile and frame
  ui::Vec2 _createFirstNodePosition;
  ui::Vec2 _createFirstFlamePosition;
  std::string _objectUniqueId = "obj";
  std::string _panelUniqueId = "panel";
  ui::Vec2 _nextCreatePosition;
  int _nextObjIdNumber = 1;
  bool _IsCreate = false;
  std::vector<std::string> _createWardList;
  std::vector<engine::Ref<BattleSelectWardContent>> _wardList;
  float _nextCreateFlameSize = kNewFrameWidth;
  int _nextPanelIdNumber = 1;
  ui::Vec2 _nextFlamePosition;
  std::vector<engine::Ref<BattleSelectFlame>> _flameList;
  std::vector<std::string> _trueWardList;
  int _targetWardCount = 0;
  engine::Ref<ui::Button> _answerBtn;
  // Who hears the check: true when every frame holds the right word.
  std::function<void(bool)> verdict;

  void Init(std::vector<std::string> _wList);
  void SetWard(std::vector<std::string> _wardList);
  void CreateWard();
  void SetFlame();
  void CheckWard();

 protected:
  void Awake() override;

 private:
  void HookBoard();
  engine::Routine CreateRoutine(std::string word);
  void SetAnswerInteractable(bool interactable);
  engine::RoutineId creation_ = 0;
};
