#pragma once

#include <string>

#include "base/time/date_time.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

// The home screen's treasure chest: once an hour on the local clock a rewarded video gives one
// cheat paper. While it cools down its label counts the minutes and seconds left, once a second;
// when ready it reads "宝箱", the chest can be tapped and the highlight shows.
class BonusTreasure : public engine::Component {
 public:
  engine::Ref<ui::Text> _isReadyText;
  engine::Ref<ui::Button> _getButton;
  engine::Ref<engine::GameObject> _isGetEffect;

  void CheckTime();
  // The chest's tap: offers the video.
  void GetBonusItem();

  // Whether the chest collected at `got` (local time; the minimum date means never) still cools
  // down at `now`.
  static bool IsCooling(base::DateTime got, base::DateTime now);
  // "あと" m "分" s "秒" with the minutes and seconds parts of the time left until an hour after
  // `got`; hours are not shown.
  static std::string CountdownText(base::DateTime got, base::DateTime now);

 protected:
  void Start() override;

 private:
  engine::Routine Countdown();
  void ShowReady();
  static void GrantReward(engine::Ref<BonusTreasure> chest);

  bool _isCountdownSet = false;
};
