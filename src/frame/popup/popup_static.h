#pragma once

#include <functional>

#include "frame/popup/popup_base.h"

// A static document (the settlement law notice, the terms, the privacy policy).
class PopupView : public PopupBase {};

// The static how-to of the battle.
class PopupTutorialBattle : public PopupBase {};

// The notice about the cheat-paper exchange.
class PopupPaperChangeInfo : public PopupBase {
 public:
  // `_action`, when set, runs on OK after the base handling.
  void Init(std::function<void()> _action);
};
