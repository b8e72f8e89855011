#pragma once

#include "engine/game_object.h"

// Controller of the first scene: each time "Start" begins it loads the player record, fixes
// the frame rate, hands the saved volumes to the sound manager and starts the music.
class StartManager : public engine::Component {
 public:
  void DelayRequestIDFA() {}

  // Developer buttons.
  void ResetLevel();
  void DebugAddDiamond();
  void ClearLevel();

 protected:
  void Start() override;
};
