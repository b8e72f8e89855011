#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/ui/texture.h"

// The sprite of a scene object that lives outside the UI canvases.
class SpriteRenderer : public engine::Component {
 public:
  std::shared_ptr<const ui::Sprite> sprite;
};
