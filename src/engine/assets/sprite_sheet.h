#pragma once

#include <memory>
#include <vector>

#include "engine/ui/texture.h"

namespace ui {

// Every named sprite of one texture, in the order the sheet lists them.
struct SpriteSheet {
  std::vector<std::shared_ptr<const Sprite>> sprites;
};

}  // namespace ui
