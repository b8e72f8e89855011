#pragma once

#include "engine/ui/controls.h"
#include "frame/popup/popup_base.h"

// The exchange of 10 cheat papers for 1 life; it stays open so that the exchange can be
// repeated.
class PopupPaperChange : public PopupBase {
 public:
  static constexpr int kPapersPerLife = 10;

  engine::Ref<ui::Button> _buyBtn;

  void Init() {}
  // Bound to `_buyBtn`: exchanges, or offers the shop when the papers are too few.
  void BuyLife();
};
