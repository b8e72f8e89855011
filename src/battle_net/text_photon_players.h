#pragma once

#include "battle_net/status_refresh.h"

// One block per view of the match, in list order.
class TextPhotonPlayers : public StatusRefresh {
 protected:
  void Refresh(ui::Text& text) override;
};
