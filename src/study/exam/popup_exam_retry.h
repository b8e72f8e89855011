#pragma once

#include "engine/ui/controls.h"
#include "frame/popup/popup_base.h"

// The retry offers of a failed result, each by a rewarded video: a life for the retry
// (template PopupExamRetryLife, for a player without a life), or a retry that spends a life with
// a time boost or one more cheat paper (template PopupExamRetry). Every offer checks before it
// spends, so neither lives nor today's views go below zero. A present that arrives after the
// popup has closed still changes the game, and leaves the gone popup alone.
class PopupExamRetry : public PopupBase {
 public:
  engine::Ref<ui::Button> _timeboost;  // may be absent

  // The boost offer is open only while no boost is obtained.
  void Init(bool isBoost);
  void LifeRetry();
  void TimeBoost();
  void GetCheatPaper();

 private:
  // Closes the popup when it still exists.
  static void Close(engine::Ref<PopupExamRetry> popup);
};
