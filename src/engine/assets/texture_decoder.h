#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite_sheet.h"
#include "engine/ui/texture.h"

namespace assets {

// Registers the decoders of ui::Texture (a PNG file) and ui::SpriteSheet (a JSON sheet file)
// with the asset loader. Safe to call more than once.
void RegisterTextureDecoders();

// The size of a PNG from its signature and header chunk; nullptr with `error` set when the
// bytes are not a PNG. The file is left empty: the bytes do not name it.
std::shared_ptr<const ui::Texture> DecodePng(const std::vector<std::uint8_t>& bytes, std::string* error);

// A sprite sheet file is a JSON object naming its texture by address and listing its sprites,
// each a rectangle in texture pixels with the origin at the lower-left corner (y up):
//   {"texture": "CharaFaceTexture",
//    "sprites": [{"name": "CharaFace_1", "x": 0, "y": 0, "width": 64, "height": 64}, ...]}
// A sprite may add "pivotX"/"pivotY" (0..1, default 0.5). Every rectangle must lie inside the
// texture.
std::shared_ptr<const ui::SpriteSheet> DecodeSpriteSheet(const std::vector<std::uint8_t>& bytes, std::string* error);

// Loads the texture at `address` (decoders registered on first use) and hands it over in a
// later frame with `file` set to the resolved file; nullptr and an error log on failure.
void LoadTextureAsync(const std::string& address, std::function<void(std::shared_ptr<const ui::Texture>)> onComplete);
// The same for a sprite sheet; every sprite shares the sheet's texture.
void LoadSpriteSheetAsync(const std::string& address,
                          std::function<void(std::shared_ptr<const ui::SpriteSheet>)> onComplete);

}  // namespace assets
