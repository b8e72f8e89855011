/*
 * Exercises loading a texture into an image and a sprite sheet into a list. Both loads finish in a
 * later frame, so a test starts the load, checks that nothing has changed yet, steps the engine
 * and then looks at the result and at the number of completions. The failure tables separate an
 * empty address, which ends without a completion, from a failed load, which still completes once.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "support/engine_fixture.h"
#include "support/temporary_assets.h"

namespace {

class PelbinTextures : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_.WritePng("trueimage", "textures/true.png", 40, 30);
    // This address is listed but no file is written for it here, unlike an address that is not
    // listed at all.
    assets_.List("missing", "textures/missing.png");
    assets_.WritePng("FacesTexture", "textures/faces.png", 64, 32);
    // The sheet names its texture by address, so FacesTexture has to be available as well. Two 32
    // by 32 cells side by side fill the 64 by 32 picture.
    assets_.Write("Faces", "sheets/faces.json", R"({"texture": "FacesTexture", "sprites": [
        {"name": "Face_1", "x": 0, "y": 0, "width": 32, "height": 32},
        {"name": "Face_2", "x": 32, "y": 0, "width": 32, "height": 32}]})");
    image_ = ui::CreateUiObject("Picture", ui::CreateCanvas("Screen"))->AddComponent<ui::Image>();
    // A known sprite to start from: comparing pointers with it shows whether a load has touched
    // the image or the list.
    previous_ = std::make_shared<ui::Sprite>();
    image_->sprite = previous_;
  }

  static std::vector<std::string> Names(const PelbinExtensions::SpriteList& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(s->name);
    return out;
  }

  TemporaryAssets assets_;
  engine::Ref<ui::Image> image_;
  std::shared_ptr<const ui::Sprite> previous_;
};

using Names_ = std::vector<std::string>;

}  // namespace

TEST_F(PelbinTextures, SetTextureAsyncShowsTheWholeTextureThenCompletes) {
  int completions = 0;
  PelbinExtensions::SetTextureAsync(image_, "trueimage", [&] { ++completions; });
  EXPECT_EQ(image_->sprite, previous_) << "the texture arrives in a later frame";
  engine::Engine::Step();
  EXPECT_EQ(completions, 1);
  ASSERT_TRUE(image_->sprite && image_->sprite->texture);
  const auto& sprite = *image_->sprite;
  EXPECT_EQ(sprite.texture->width, 40);
  EXPECT_EQ(sprite.texture->height, 30);
  EXPECT_EQ(sprite.texture->file, assets_.Root() / "textures/true.png");
  // The sprite covers the whole 40 by 30 picture, starting at its origin.
  EXPECT_EQ(sprite.rect.x, 0);
  EXPECT_EQ(sprite.rect.y, 0);
  EXPECT_EQ(sprite.rect.width, 40);
  EXPECT_EQ(sprite.rect.height, 30);
  EXPECT_EQ(sprite.pivot, (ui::Vec2{0, 0}));
}

TEST_F(PelbinTextures, SetTextureAsyncFailuresKeepThePreviousSprite) {
  const struct {
    const char* address;
    int completions;
    bool pathNull;
  } cases[] = {{"", 0, true}, {"missing", 1, false}, {"NoSuchAddress", 1, false}};
  for (const auto& c : cases) {
    base::log::Clear();
    int completions = 0;
    // The empty address logs the path message and does not call back. The other two call back
    // once, although the image keeps its old sprite, so a completion is no proof of success.
    PelbinExtensions::SetTextureAsync(image_, c.address, [&] { ++completions; });
    engine::Engine::StepFrames(2);
    EXPECT_EQ(completions, c.completions) << c.address;
    EXPECT_EQ(image_->sprite, previous_) << c.address;
    EXPECT_EQ(base::log::Contains("Path null Error", base::log::Level::Info), c.pathNull) << c.address;
  }
}

TEST_F(PelbinTextures, SetTextureAsyncOnAnImageDestroyedMeanwhileStillCompletes) {
  int completions = 0;
  PelbinExtensions::SetTextureAsync(image_, "trueimage", [&] { ++completions; });
  // An empty reference stands beside an image that is destroyed while its load is pending; both
  // loads still have to complete.
  PelbinExtensions::SetTextureAsync({}, "trueimage", [&] { ++completions; });
  engine::Destroy(image_->Owner());
  engine::Engine::Step();
  EXPECT_EQ(completions, 2);
}

TEST_F(PelbinTextures, LoadSplitSpritesAppendsTheSheetBehindWhatTheListHeld) {
  auto list = std::make_shared<PelbinExtensions::SpriteList>();
  list->push_back(previous_);
  int completions = 0;
  // Two loads of the same sheet go into one list. Nothing is replaced or merged: 1 old entry plus
  // 2 times 2 sprites makes 5.
  for (int i = 0; i < 2; ++i) PelbinExtensions::LoadSplitSprites(list, "Faces", [&] { ++completions; });
  EXPECT_EQ(list->size(), 1u) << "the sheet arrives in a later frame";
  engine::Engine::Step();
  EXPECT_EQ(completions, 2);
  ASSERT_EQ(list->size(), 5u);
  EXPECT_EQ(list->front(), previous_);
  // The empty first name belongs to the sprite the list held beforehand; the sheet's sprites
  // follow in sheet order.
  EXPECT_EQ(Names(*list), (Names_{"", "Face_1", "Face_2", "Face_1", "Face_2"}));
  EXPECT_EQ((*list)[1]->texture->file, assets_.Root() / "textures/faces.png");
}

TEST_F(PelbinTextures, LoadSplitSpritesFailuresLeaveTheListAsItWas) {
  const struct {
    const char* address;
    int completions;
  } cases[] = {{"", 0}, {"missing", 1}, {"trueimage", 1}};  // a texture is no sheet
  for (const auto& c : cases) {
    base::log::Clear();
    // The list starts with one entry, so a failure that cleared it would show as clearly as one
    // that added to it.
    auto list = std::make_shared<PelbinExtensions::SpriteList>(1, previous_);
    int completions = 0;
    PelbinExtensions::LoadSplitSprites(list, c.address, [&] { ++completions; });
    engine::Engine::StepFrames(2);
    EXPECT_EQ(completions, c.completions) << c.address;
    EXPECT_EQ(list->size(), 1u) << c.address;
    // The path message is expected just for the empty address, the one case with no completion.
    EXPECT_EQ(base::log::Contains("Path null Error", base::log::Level::Info), c.completions == 0);
  }
}

TEST_F(PelbinTextures, LoadSplitSpritesIntoAListThatIsGoneStillCompletes) {
  auto list = std::make_shared<PelbinExtensions::SpriteList>();
  int completions = 0;
  PelbinExtensions::LoadSplitSprites(list, "Faces", [&] { ++completions; });
  // Gives up the test's own hold on the list while the load is still pending.
  list.reset();
  engine::Engine::Step();
  EXPECT_EQ(completions, 1);
}
