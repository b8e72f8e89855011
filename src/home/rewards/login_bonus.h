#pragma once

#include "engine/game_object.h"

// The daily login bonus of the home screen: on the first home visit of a calendar day it records
// the day, counts it toward the five-day bonus, refills the day's rewarded views, grants the day's
// items and opens PopupLoginBonus to present them. A player without a name is asked for one first.
class LoginBonus : public engine::Component {
 public:
  static constexpr int kCycleDays = 5;
  static constexpr int kDailyVideoViews = 10;

  void LastLoginCheck();
  // Whether today is a bonus day: no date (or one that does not read as a date) is stored, or
  // the stored date lies before today. A date later than today (the clock was set back) waits.
  bool IsLoginBonusGet() const;
  // The day of the five-day cycle that follows `storedCount` days; 5 from a count of 4 on.
  static int BonusDay(int storedCount);

 protected:
  void Start() override;
};
