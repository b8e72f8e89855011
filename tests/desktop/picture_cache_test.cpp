/*
 * Checks which pictures the desktop renderer keeps in memory between frames, and how the limit on
 * them is read from a setting. The drawing tests give images sprites backed by small PNG files,
 * draw frames offscreen and compare the kept file paths and byte count with what should be left.
 * Age is counted in frames, so the number and order of draws are part of what is tested.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/desktop_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Pictures of a 16 x 16 pattern each: a colour per index, a white corner at its top left.
class PictureFiles {
 public:
  std::shared_ptr<const ui::Sprite> Sprite(int index) {
    const auto file = folder_.path() / ("picture" + std::to_string(index) + ".png");
    // The PNG is written once per index, but each call returns a new texture and sprite, so a
    // picture shown again shares only its file path with the earlier one.
    if (!std::filesystem::exists(file)) {
      desktop::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
      const pixels::Rgb c = Colour(index);
      SDL_FillRect(surface.get(), nullptr, 0xFF000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | Uint32(c.b));
      const SDL_Rect corner{0, 0, 6, 6};
      SDL_FillRect(surface.get(), &corner, 0xFFFFFFFF);
      EXPECT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0) << IMG_GetError();
    }
    auto texture = std::make_shared<ui::Texture>();
    texture->width = texture->height = 16;
    texture->file = file;
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->texture = std::move(texture);
    return sprite;
  }
  // Index 1 gives {37, 91, 53} and index 3 gives {111, 17, 159}; the products wrap at 256 to stay
  // in a channel's range.
  static pixels::Rgb Colour(int index) { return {index * 37 % 256, index * 91 % 256, index * 53 % 256}; }
  std::string File(int index) const { return (folder_.path() / ("picture" + std::to_string(index) + ".png")).string(); }

 private:
  ScratchFolder folder_;
};

class PictureCache : public DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    canvas_ = ui::CreateCanvas("Canvas");
    ASSERT_TRUE(small_.Ready()) << small_.Error();
  }

  engine::Ref<ui::Image> Shown(const std::string& name, ui::Vec2 center, int picture) {
    auto image = Place(name, canvas_, center, {400, 400})->AddComponent<ui::Image>();
    image->sprite = files_.Sprite(picture);
    return image;
  }
  desktop::Renderer& Renderer() { return *small_.GetRenderer(); }
  desktop::Picture DrawSmall() {
    small_.Draw();
    return small_.Read();
  }

  engine::Ref<engine::GameObject> canvas_;
  PictureFiles files_;
  desktop::Offscreen small_{216, 384};  // a fifth of the canvas: the frames here are many
};

TEST_F(PictureCache, APictureIdleForLongIsFreedAndDrawsTheSamePixelsWhenShownAgain) {
  auto image = Shown("Picture", {540, 960}, 0);
  const desktop::Picture first = DrawSmall();
  const std::size_t bytesOfOne = Renderer().PictureBytes();
  EXPECT_GT(bytesOfOne, 0u);

  image->sprite = files_.Sprite(1);
  DrawSmall();
  EXPECT_EQ(Renderer().KeptPictures(), (std::vector{files_.File(0), files_.File(1)}))
      << "a picture just left is kept a while";
  // Picture 0 already missed the draw above, so kIdleFrames - 1 more make exactly kIdleFrames
  // frames without it.
  for (std::uint64_t frame = 1; frame < desktop::Renderer::kIdleFrames; ++frame) DrawSmall();
  EXPECT_EQ(Renderer().KeptPictures(), std::vector{files_.File(1)});
  EXPECT_EQ(Renderer().PictureBytes(), bytesOfOne);

  image->sprite = files_.Sprite(0);
  const desktop::Picture again = DrawSmall();
  EXPECT_EQ(again.argb, first.argb);
}

TEST_F(PictureCache, AboveTheLimitTheLeastRecentlyDrawnGoButNeverThoseOfTheFrame) {
  std::vector<engine::Ref<ui::Image>> images;
  for (int i = 0; i < 4; ++i)
    images.push_back(Shown("Picture" + std::to_string(i), {270.0f + 540 * (i % 2), 480.0f + 960 * (i / 2)}, i));
  // Each call draws exactly one frame, so a call is one step of age for the pictures it leaves
  // out.
  auto showOnly = [&](std::vector<int> shown) {
    for (int i = 0; i < 4; ++i) images[i]->Owner()->SetActive(std::find(shown.begin(), shown.end(), i) != shown.end());
    return DrawSmall();
  };
  showOnly({0});
  const std::size_t bytesOfOne = Renderer().PictureBytes();
  // All pictures have the same size, so the bytes of one serve as the unit: this limit holds two.
  Renderer().SetPictureCacheLimit(2 * bytesOfOne);

  // Three at once, above the limit: all drawn and kept, the idle one goes.
  const desktop::Picture three = showOnly({1, 2, 3});
  EXPECT_EQ(Renderer().KeptPictures(), (std::vector{files_.File(1), files_.File(2), files_.File(3)}));
  // Samples each picture's centre, clear of its white corner. Picture 3 sits at canvas (810,
  // 1440), which is pixel (162, 96) at a fifth of the size with rows counted from the top.
  for (int i = 1; i < 4; ++i)
    EXPECT_TRUE(pixels::Near(pixels::At(three, 54 + 108 * (i % 2), 288 - 192 * (i / 2)), PictureFiles::Colour(i)))
        << "picture " << i;

  Renderer().SetPictureCacheLimit(3 * bytesOfOne);
  showOnly({1, 3});  // 2 last drawn a frame earlier than 1
  showOnly({3});
  showOnly({0, 3});  // 0 read again: the least recently drawn goes
  // The comparison depends on order: the list goes by file, not by last draw, as 1 was drawn
  // before both 0 and 3.
  EXPECT_EQ(Renderer().KeptPictures(), (std::vector{files_.File(0), files_.File(1), files_.File(3)}));
  EXPECT_EQ(Renderer().PictureBytes(), 3 * bytesOfOne);
}

TEST(PictureCacheLimit, IsWholeMegabytesOrTheDefault) {
  constexpr std::size_t kDefault = desktop::Renderer::kDefaultPictureCacheBytes;
  // Zero is a valid limit, and 16 gives 16777216 bytes. Signs, fractions, trailing letters and
  // numbers too large to hold fall back to the default.
  const struct {
    const char* setting;
    std::size_t bytes;
  } cases[] = {{nullptr, kDefault}, {"0", 0},          {"16", std::size_t{16} << 20},
               {"", kDefault},      {"12x", kDefault}, {"-3", kDefault},
               {"lots", kDefault},  {"1.5", kDefault}, {"99999999999999999999999", kDefault}};
  // A null setting must not be streamed as text, hence the word in its place.
  for (const auto& c : cases)
    EXPECT_EQ(desktop::PictureCacheLimit(c.setting), c.bytes) << (c.setting ? c.setting : "unset");
}

}  // namespace
