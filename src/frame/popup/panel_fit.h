#pragma once

#include "engine/component.h"
#include "engine/game_object.h"

// Keeps a popup's panel, centred on the screen, as tall as what it shows: the shown parts
// placed along its top (also inside shown children that fill the panel), then `gap`, then the
// shown parts placed along its bottom. Hidden parts leave no empty space.
class PanelFit : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  float gap = 80;

  void Start() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();
};

// The panel height that Fit gives: the shown extent along the top, `gap`, and the shown extent
// along the bottom.
float ShownPanelHeight(const engine::GameObject& panel, float gap);
