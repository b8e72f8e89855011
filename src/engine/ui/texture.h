#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/geometry.h"

namespace ui {

// A picture loaded from a PNG file; the renderer reads the pixels from `file` when it draws.
struct Texture {
  int width = 0;
  int height = 0;
  std::filesystem::path file;
};

// A region of a texture shown by an image.
struct Sprite {
  std::shared_ptr<const Texture> texture;
  Rect rect;  // in texture pixels
  Vec2 pivot{0.5f, 0.5f};
  std::string name;
};

}  // namespace ui
