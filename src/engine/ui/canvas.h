#pragma once

#include "engine/game_object.h"

namespace ui {

// The root of a UI tree; trees with a higher sorting order are drawn above and hit first.
class Canvas : public engine::Component {
 public:
  int sortingOrder = 0;
};

// A root object with a canvas that fills the reference canvas.
engine::Ref<engine::GameObject> CreateCanvas(const std::string& name, int sortingOrder = 0);
// A child UI object with a rect transform.
engine::Ref<engine::GameObject> CreateUiObject(const std::string& name, const engine::Ref<engine::GameObject>& parent);

}  // namespace ui
