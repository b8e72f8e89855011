/*
 * Tests the reading of PNG sizes and of JSON sprite sheets. The decoders are called directly with
 * broken input and must return nothing and fill in an error text. Whole loads go through temporary
 * assets and one engine step, so they also cover the address lookup and the error log. A sheet
 * names its texture by address, so that texture has to be available before the sheet can be
 * decoded.
 */
#include "engine/assets/texture_decoder.h"

#include <gtest/gtest.h>

#include "engine/assets/loader.h"
#include "support/engine_fixture.h"
#include "support/temporary_assets.h"

namespace pa = assets;

namespace {

class Textures : public EngineFixture {
 protected:
  // T is given explicitly at each call, because a lambda cannot be deduced as the std::function
  // parameter inside the loader's type.
  template <class T>
  std::shared_ptr<const T> Await(void (*load)(const std::string&, std::function<void(std::shared_ptr<const T>)>),
                                 const std::string& address) {
    bool completed = false;
    std::shared_ptr<const T> result;
    load(address, [&](std::shared_ptr<const T> asset) {
      completed = true;
      result = std::move(asset);
    });
    engine::Engine::Step();
    EXPECT_TRUE(completed) << address;
    return result;
  }

  TemporaryAssets assets_;
};

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

TEST_F(Textures, PngGivesItsSizeAndFile) {
  assets_.WritePng("Icon", "textures/icon.png", 48, 20);
  auto texture = Await<ui::Texture>(pa::LoadTextureAsync, "Icon");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width, 48);
  EXPECT_EQ(texture->height, 20);
  EXPECT_EQ(texture->file, assets_.Root() / "textures/icon.png");
}

TEST_F(Textures, TheAssetLoaderDecodesTexturesOnceRegistered) {
  // The generic loader has no decoder for textures until this call, whereas LoadTextureAsync in
  // the test above works without it.
  pa::RegisterTextureDecoders();
  assets_.WritePng("Icon", "textures/icon.png", 3, 4);
  std::shared_ptr<const ui::Texture> texture;
  pa::LoadAssetAsync<ui::Texture>("Icon", [&](std::shared_ptr<const ui::Texture> t) { texture = std::move(t); });
  engine::Engine::Step();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 4);
}

TEST_F(Textures, BytesThatAreNoPngAreRefused) {
  // A PNG starts with 8 signature bytes; then come the header chunk's length in bytes 8 to 11, its
  // type in 12 to 15, the width in 16 to 19 and the height in 20 to 23, all big-endian. Byte 12 is
  // the first letter of IHDR.
  auto wrongChunk = PngHeaderBytes(4, 4);
  wrongChunk[12] = 'X';
  auto wrongLength = PngHeaderBytes(4, 4);
  // The low byte of the chunk length, which is 13 for a valid header.
  wrongLength[11] = 12;
  auto truncated = PngHeaderBytes(4, 4);
  // One byte short of the 24 needed to read the height completely.
  truncated.resize(23);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", Bytes("hello, not a picture at all, surely")},
      {"jpeg",
       {0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"header chunk renamed", wrongChunk},
      {"header chunk of the wrong length", wrongLength},
      {"cut in the size", truncated},
      {"zero width", PngHeaderBytes(0, 4)},
      {"zero height", PngHeaderBytes(4, 0)},
      {"width beyond an int", PngHeaderBytes(0x80000000u, 4)},
  };
  // The width 0x80000000 is 2^31, one more than a 32-bit int can hold, so it must be refused and
  // not turn negative.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(pa::DecodePng(c.bytes, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST_F(Textures, FailedLoadsCompleteWithNothingAndAnError) {
  assets_.Write("NotPng", "textures/not.png", "plain text");
  assets_.List("Missing", "textures/missing.png");
  for (const char* address : {"NotPng", "Missing", "Unlisted"}) {
    // Cleared for each address, so an error left by the previous one cannot satisfy the check.
    base::log::Clear();
    EXPECT_FALSE(Await<ui::Texture>(pa::LoadTextureAsync, address)) << address;
    EXPECT_TRUE(base::log::Contains(address, base::log::Level::Error)) << address;
  }
}

TEST_F(Textures, SpriteSheetListsItsNamedRectsOnOneTexture) {
  assets_.WritePng("FacesTexture", "textures/faces.png", 128, 64);
  assets_.Write("Faces", "sheets/faces.json", R"({"texture": "FacesTexture", "sprites": [
      {"name": "Face_1", "x": 0, "y": 0, "width": 64, "height": 64},
      {"name": "Face_2", "x": 64, "y": 32, "width": 64, "height": 32, "pivotX": 0, "pivotY": 1}]})");
  auto sheet = Await<ui::SpriteSheet>(pa::LoadSpriteSheetAsync, "Faces");
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->sprites.size(), 2u);
  const auto& first = *sheet->sprites[0];
  const auto& second = *sheet->sprites[1];
  EXPECT_EQ(first.name, "Face_1");
  // Face_1 gives no pivot and gets the centre, (0.5, 0.5); Face_2 sets its own.
  EXPECT_EQ(first.pivot, (ui::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(second.name, "Face_2");
  EXPECT_EQ(second.rect.x, 64);
  EXPECT_EQ(second.rect.y, 32);
  EXPECT_EQ(second.rect.width, 64);
  EXPECT_EQ(second.rect.height, 32);
  EXPECT_EQ(second.pivot, (ui::Vec2{0, 1}));
  ASSERT_TRUE(first.texture);
  // Compares the pointers: both sprites share one texture object instead of each holding a copy.
  EXPECT_EQ(first.texture, second.texture);
  EXPECT_EQ(first.texture->width, 128);
  EXPECT_EQ(first.texture->file, assets_.Root() / "textures/faces.png");
}

TEST_F(Textures, MalformedSpriteSheetsAreRefused) {
  // A valid 32 by 32 texture, so the cases that name it fail on the sheet itself. The one past the
  // right edge starts at 30 and is 4 wide, which ends at 34.
  assets_.WritePng("SheetTexture", "textures/sheet.png", 32, 32);
  assets_.Write("NotPngTexture", "textures/text.png", "text");
  const struct {
    const char* name;
    std::string json;
  } cases[] = {
      {"not JSON", "{"},
      {"an array", "[]"},
      {"no texture", R"({"sprites": []})"},
      {"texture not a text", R"({"texture": 3, "sprites": []})"},
      {"unknown texture", R"({"texture": "Nowhere", "sprites": []})"},
      {"texture no PNG", R"({"texture": "NotPngTexture", "sprites": []})"},
      {"no sprite list", R"({"texture": "SheetTexture"})"},
      {"sprite without name", R"({"texture": "SheetTexture", "sprites": [{"x": 0, "y": 0, "width": 4, "height": 4}]})"},
      {"size a text",
       R"({"texture": "SheetTexture", "sprites": [{"name": "a", "x": 0, "y": 0, "width": "4", "height": 4}]})"},
      {"missing height", R"({"texture": "SheetTexture", "sprites": [{"name": "a", "x": 0, "y": 0, "width": 4}]})"},
      {"past the right edge",
       R"({"texture": "SheetTexture", "sprites": [{"name": "a", "x": 30, "y": 0, "width": 4, "height": 4}]})"},
      {"negative origin",
       R"({"texture": "SheetTexture", "sprites": [{"name": "a", "x": -1, "y": 0, "width": 4, "height": 4}]})"},
      {"zero size",
       R"({"texture": "SheetTexture", "sprites": [{"name": "a", "x": 0, "y": 0, "width": 0, "height": 4}]})"},
  };
  // Each sheet breaks one rule. A single bad sprite is enough to refuse the whole sheet.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(pa::DecodeSpriteSheet(Bytes(c.json), &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}
