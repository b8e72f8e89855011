#pragma once

#include "engine/game_object.h"

// Base of the mode-scene controllers: on creation the player record and the master data are
// brought into memory, then OnLoadData runs (within the creation hook when the master data
// was already loaded).
class BaseSceneController : public engine::Component {
 protected:
  void Awake() override;
  virtual void OnLoadData() {}
};
