#pragma once

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// Keeps its object as wide as its text needs on one line, plus padding on both sides.
class TileWidthFit : public engine::Component {
 public:
  engine::Ref<ui::Text> text;
  float padding = 0;  // on each side

 protected:
  void Update() override;
};
