#pragma once

#include <vector>

#include "engine/ui/graphic.h"
#include "frame/popup/popup_base.h"

// Presents the day's login bonus, already granted and saved: the progress of the five-day cycle,
// one mark per day reached and the item-get announcements. Closing it offers a rewarded video for
// one more cheat paper.
class PopupLoginBonus : public PopupBase {
 public:
  std::vector<engine::Ref<engine::GameObject>> _bonusImages;  // one mark per day, in day order
  engine::Ref<ui::Text> _continuasBonusText;

  // `_logincount`: the day of the cycle, 1 to 5.
  void Init(int _logincount);

  // The progress line for day `n`.
  static std::string ProgressText(int n);

 private:
  static void OfferVideo();
};
