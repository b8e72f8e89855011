#pragma once

#include "engine/game_object.h"

// Keeps a bar anchored at the canvas top below the screen's unsafe top edge (a notch or a
// status bar), following changes of the screen or its safe area.
class HeaderSafeArea : public engine::Component {
 public:
  // Canvas units between the canvas top and the safe area's top; 0 when all of it is safe.
  static float TopInset();

 protected:
  void Awake() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};
