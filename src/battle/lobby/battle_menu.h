#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "frame/scene/random_image_and_text.h"
#include "frame/switch/switch_object.h"

// The battle lobby: the player's record, grade, streak and rank picture; the gate of a match
// (a life, a rewarded video or the shop); matching; and the 5 s presentation of both players
// before the questions are handed to BattleManager.
class BattleMenu : public engine::Component {
 public:
  // A match that has not reached play this long after matching began is given up.
  static constexpr double kMatchingTimeoutSeconds = 30;

  static inline engine::Ref<BattleMenu> main;

  engine::Ref<ui::Text> _menuText;
  engine::Ref<ui::Text> _scoreText;
  engine::Ref<ui::Text> _continueWinText;
  engine::Ref<ui::Text> _myName, _enemyName;
  engine::Ref<ui::Text> _mycontinues, _enemycontinues;
  engine::Ref<ui::Text> _playerName;
  engine::Ref<ui::Text> _playerRank;
  engine::Ref<ui::Text> _matchEnemyRank, _matchPlayerRank;
  engine::Ref<SwitchObject> _sobject;
  engine::Ref<ui::Button> _matchingBtn;
  engine::Ref<engine::GameObject> waitObj;
  engine::Ref<engine::GameObject> _matchingObj;
  engine::Ref<engine::GameObject> _selectFlame;
  engine::Ref<engine::GameObject> _waitingText;
  engine::Ref<engine::GameObject> _playerScoreObj;
  engine::Ref<engine::GameObject> _rankingBtn, _discriptionBtn;
  engine::Ref<RandomImageAndText> _menuimage;
  engine::Ref<ui::Image> _myIcon;
  engine::Ref<ui::Image> _matchMyIcon, _matchEnemyIcon;

  void ViewScore();
  void StartMatching();
  void Matching();
  engine::Routine MatchingEffect();
  void OpenDiscription();
  void OpenRanking();
  static std::string ReflashRankImagePath(int _targetrank);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // One start at a time: a gate popup is open, a video's match is due, or matching runs.
  enum class Gate { Idle, Asking, Due, Matching };
  // What the current start cost.
  enum class Paid { Nothing, Life, Video };

  void AskLife();
  void AskVideo();
  void AskShop();
  void SpendLifeAndMatch();
  void SpendVideoAndMatch();
  engine::Routine WatchMatching();
  void GiveBack();
  void ShowLobby();

  Gate gate_ = Gate::Idle;
  Paid paid_ = Paid::Nothing;
  bool begun_ = false;  // the questions were handed over: the match has begun
  std::string lobbyMenuText_;
};
