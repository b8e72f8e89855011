#pragma once

#include "battle_net/status_refresh.h"

// The connection summary: room name, connection state, players, local name, host or guest,
// and the device's time.
class TextPhotonInfo : public StatusRefresh {
 protected:
  void Refresh(ui::Text& text) override;
};
