#pragma once

#include "engine/game_object.h"

// Shows `target` exactly while this component's object is active: a button of a shared bar
// that belongs to one view.
class ShownWhileActive : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
