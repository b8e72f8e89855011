#pragma once

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// Loads pictures one after another into one image; only the latest load, once it arrives,
// shows the picture's frame.
class LatestPicture {
 public:
  // Hides `frame`, then loads the texture at `address` into `image` and shows `frame` when that
  // load is still the latest.
  void Load(const engine::Ref<ui::Image>& image, const std::string& address,
            const engine::Ref<engine::GameObject>& frame);

 private:
  std::shared_ptr<int> latest_ = std::make_shared<int>(0);
};
