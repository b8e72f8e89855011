#pragma once

#include <functional>

#include "frame/popup/popup_base.h"

// The confirmation before a life is spent on a match; its texts and buttons are on the template.
class PopupBattleChallenge : public PopupBase {
 public:
  using PopupBase::Init;
  // `_action`, when set, runs on OK after the base's OK handling.
  void Init(std::function<void()> _action);
};
