#pragma once

#include <string>
#include <utility>

#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "frame/loaders/sprite_renderer.h"

// One waiting request of the image loader: show the sprite named LoadSpritePath of the sheet
// at LoadSheetPath on a UI image.
struct ImagePack {
  ImagePack(engine::Ref<ui::Image> targetImage, std::string loadSheetPath, std::string loadSpritePath)
      : TargetImage(std::move(targetImage)),
        LoadSheetPath(std::move(loadSheetPath)),
        LoadSpritePath(std::move(loadSpritePath)) {}

  engine::Ref<ui::Image> TargetImage;
  std::string LoadSheetPath;
  std::string LoadSpritePath;
};

// The same for a sprite renderer.
struct SpritePack {
  SpritePack(engine::Ref<SpriteRenderer> targetSprite, std::string loadSheetPath, std::string loadSpritePath)
      : TargetSprite(std::move(targetSprite)),
        LoadSheetPath(std::move(loadSheetPath)),
        LoadSpritePath(std::move(loadSpritePath)) {}

  engine::Ref<SpriteRenderer> TargetSprite;
  std::string LoadSheetPath;
  std::string LoadSpritePath;
};
