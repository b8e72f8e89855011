#pragma once

#include <array>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "frame/loaders/sprite_renderer.h"

// Developer check of the image loader: logs the number of exam rows once the master data is
// in, and fills three images and three sprite renderers with the character faces.
class ChataTest : public engine::Component {
 public:
  std::array<engine::Ref<ui::Image>, 3> _ViewTex;
  std::array<engine::Ref<SpriteRenderer>, 3> _ViewSprite;

  // "CharaFace_1".."CharaFace_3" of the sheet "CharaFace" into the images, then the renderers.
  void LoadCharaFace();

 protected:
  void Awake() override;
};
