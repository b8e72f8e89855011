#pragma once

#include "engine/game_object.h"

// Turns its own object continuously, for decorations that spin.
class CircleAnimEffect : public engine::Component {
 public:
  float spinSpeed = 1;  // degrees per frame
  bool isSpin = true;

 protected:
  void Update() override;
};
