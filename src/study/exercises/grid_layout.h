#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/geometry.h"

// Places the buttons of a list in rows from the top-left of its object and makes the object
// as tall as the rows need (the content of a scroll view).
class GridLayout : public engine::Component {
 public:
  int columns = 1;
  ui::Vec2 cellSize{300, 150};
  ui::Vec2 spacing{20, 20};
  float padding = 20;

  void Arrange(const std::vector<engine::Ref<engine::GameObject>>& items) const;
};
