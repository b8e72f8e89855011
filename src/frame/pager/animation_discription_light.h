#pragma once

#include "engine/game_object.h"

// One page dot of a description pager; its lit form marks the current page.
class AnimationDiscriptionLight : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _lightObject;

  void SetActive(bool _b) {
    if (_lightObject) _lightObject->SetActive(_b);
  }
};
