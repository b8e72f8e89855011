/*
 * Tests how ImageLoader hands out sprites from sheets that load over several frames. Requests wait
 * in a queue, one for images and another for sprite renderers, and are served in order. A sheet is
 * loaded again whenever the requested sheet changes, while its sprites are added to a cache that
 * is searched by name alone. The tests step the engine frame by frame and judge the result by the
 * sprites set and by exact log texts, so rewording a log message breaks them.
 */
#include "frame/loaders/image_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log/log.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "support/engine_fixture.h"
#include "support/temporary_assets.h"

using base::log::Level;
using engine::Engine;

namespace {

// Sheets "A" (A_1, A_2, Shared) and "B" (B_1, Shared) on textures of their own, a sheet entry
// whose file is missing, and a loader.
class ImageLoaderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_.WritePng("TextureA", "textures/a.png", 96, 32);
    assets_.WritePng("TextureB", "textures/b.png", 64, 32);
    assets_.Write("A", "sheets/a.json", R"({"texture": "TextureA", "sprites": [
        {"name": "A_1", "x": 0, "y": 0, "width": 32, "height": 32},
        {"name": "A_2", "x": 32, "y": 0, "width": 32, "height": 32},
        {"name": "Shared", "x": 64, "y": 0, "width": 32, "height": 32}]})");
    assets_.Write("B", "sheets/b.json", R"({"texture": "TextureB", "sprites": [
        {"name": "B_1", "x": 0, "y": 0, "width": 32, "height": 32},
        {"name": "Shared", "x": 32, "y": 0, "width": 32, "height": 32}]})");
    // Listed but never written, so the entry is found and its file is not. "NoSuchSheet" in the
    // address test is not listed at all.
    assets_.List("Missing", "sheets/missing.json");
    canvas_ = ui::CreateCanvas("Screen");
    loader_ = engine::GameObject::Create("ImageLoader")->AddComponent<ImageLoader>();
  }

  engine::Ref<ui::Image> NewImage() {
    return ui::CreateUiObject("Image" + std::to_string(count_++), canvas_)->AddComponent<ui::Image>();
  }
  engine::Ref<SpriteRenderer> NewRenderer() {
    return engine::GameObject::Create("Renderer" + std::to_string(count_++))->AddComponent<SpriteRenderer>();
  }

  // A null sprite becomes "(none)", so a failed check prints a readable name instead of crashing.
  static std::string NameOf(const engine::Ref<ui::Image>& image) {
    return image->sprite ? image->sprite->name : "(none)";
  }
  // Tells the two sprites called "Shared" apart, since their names are equal and only their
  // textures differ.
  static std::string TextureOf(const engine::Ref<ui::Image>& image) {
    return image->sprite && image->sprite->texture ? image->sprite->texture->file.filename().string() : "(none)";
  }
  static int Logged(const std::string& text) {
    int n = 0;
    for (const auto& e : base::log::Entries()) n += e.text == text;
    return n;
  }
  // The "キャッシュImage:" counts logged after each image-sheet load, in order.
  static std::vector<std::string> CacheCounts() {
    std::vector<std::string> counts;
    // rfind with position 0 matches only at the start of the text. The prefix is cut by its size
    // in bytes, which suits UTF-8 because both strings hold the same bytes.
    for (const auto& e : base::log::Entries())
      if (e.text.rfind("キャッシュImage:", 0) == 0)
        counts.push_back(e.text.substr(std::string("キャッシュImage:").size()));
    return counts;
  }

  TemporaryAssets assets_;
  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<ImageLoader> loader_;
  int count_ = 0;
};

using ImageLoaderQueue = ImageLoaderTest;
using ImageLoaderAddresses = ImageLoaderTest;
using ImageLoaderLifetime = ImageLoaderTest;

}  // namespace

TEST_F(ImageLoaderQueue, ARunForOneSheetLoadsItOnceAndFillsTheImagesInRequestOrder) {
  auto first = NewImage(), second = NewImage(), third = NewImage();
  // All three requests name sheet A, so one load serves them all, and its three sprites give the
  // cache count "3". The sprites are asked for in another order than the sheet lists them, so each
  // image must be matched by name.
  loader_->LoadImageAsync(first, "A", "A_2");
  loader_->LoadImageAsync(second, "A", "A_1");
  loader_->LoadImageAsync(third, "A", "Shared");
  EXPECT_FALSE(first->sprite) << "the sheet arrives in a later frame";
  Engine::Step();
  EXPECT_EQ(NameOf(first), "A_2");
  EXPECT_EQ(NameOf(second), "A_1");
  EXPECT_EQ(NameOf(third), "Shared");
  EXPECT_EQ(Logged("キャッシュにマルチ画像を保存"), 1);
  EXPECT_EQ(CacheCounts(), (std::vector<std::string>{"3"}));
  EXPECT_EQ(Logged("Imageの読み込みを終了します"), 1);

  // The remembered sheet serves a later request within the call.
  auto fourth = NewImage();
  loader_->LoadImageAsync(fourth, "A", "A_1");
  EXPECT_EQ(NameOf(fourth), "A_1");
  EXPECT_EQ(Logged("キャッシュにマルチ画像を保存"), 1);
  EXPECT_EQ(Logged("Imageの読み込みを終了します"), 2);
}

TEST_F(ImageLoaderQueue, EveryChangeOfSheetLoadsAgainAndTheFirstLoadedCopyOfANameWins) {
  auto a = NewImage(), b = NewImage(), again = NewImage(), unknown = NewImage();
  // Starts with a sprite so that the null at the end shows it was cleared, not just left unset.
  unknown->sprite = std::make_shared<ui::Sprite>();
  // The sheets run A, B, A, A, which makes three loads: the cache grows to 3, then 3 + 2 = 5, then
  // 5 + 3 = 8, as the second copy of A is added without removing the first. "B_1" is found
  // although its request names A, because B was loaded before.
  loader_->LoadImageAsync(a, "A", "Shared");
  loader_->LoadImageAsync(b, "B", "Shared");
  loader_->LoadImageAsync(again, "A", "B_1");
  loader_->LoadImageAsync(unknown, "A", "NoSuchSprite");
  Engine::StepFrames(4);
  EXPECT_EQ(CacheCounts(), (std::vector<std::string>{"3", "5", "8"})) << "A, then B, then A again";
  EXPECT_EQ(TextureOf(a), "a.png");
  EXPECT_EQ(TextureOf(b), "a.png") << "B's Shared comes after A's in the cache";
  EXPECT_EQ(TextureOf(again), "b.png") << "sprites of earlier sheets stay cached";
  EXPECT_FALSE(unknown->sprite) << "a name no sheet holds leaves the image without a sprite";
}

TEST_F(ImageLoaderQueue, TheSpriteRendererQueueKeepsItsOwnSheetAndCache) {
  auto image = NewImage();
  auto renderer = NewRenderer(), other = NewRenderer();
  loader_->LoadImageAsync(image, "A", "A_1");
  loader_->LoadSpriteAsync(renderer, "A", "A_2");
  // B_1 is not in sheet A, and no request in this queue has loaded B, so this renderer stays
  // empty.
  loader_->LoadSpriteAsync(other, "A", "B_1");
  Engine::Step();
  EXPECT_EQ(NameOf(image), "A_1");
  ASSERT_TRUE(renderer->sprite);
  EXPECT_EQ(renderer->sprite->name, "A_2");
  EXPECT_FALSE(other->sprite);
  EXPECT_EQ(Logged("キャッシュにマルチ画像を保存"), 2) << "each queue loads the sheet for itself";
  EXPECT_EQ(CacheCounts().size(), 1u) << "only the image queue logs its cache size";
  EXPECT_EQ(Logged("Spriteの読み込みを終了します"), 1);
  EXPECT_EQ(Logged("Imageの読み込みを終了します"), 1);
}

TEST_F(ImageLoaderAddresses, GoodMissingUnknownAndEmptySheetsAllLetTheQueueGoOn) {
  // A sheet that fails to load adds nothing, but the name is still looked up in the cache. A_1 is
  // therefore found when A was loaded earlier and gives "(none)" otherwise. In either case the
  // request for B behind it must be served.
  const struct {
    const char* sheet;
    bool cachedFirst;      // sheet A was loaded before
    const char* expected;  // sprite name the image ends with
  } cases[] = {
      {"A", false, "A_1"},          {"Missing", false, "(none)"}, {"Missing", true, "A_1"},
      {"NoSuchSheet", true, "A_1"}, {"", false, "(none)"},        {"", true, "A_1"},
  };
  engine::Destroy(loader_->Owner());  // each case starts a fresh loader of its own
  // Destruction takes effect at the end of a frame. Without this step the old loader would still
  // be the instance, and the new one would lose its component as a duplicate.
  Engine::Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("sheet \"") + c.sheet + "\", A cached first: " + (c.cachedFirst ? "yes" : "no"));
    auto loader = engine::GameObject::Create("Loader")->AddComponent<ImageLoader>();
    if (c.cachedFirst) {
      loader->LoadImageAsync(NewImage(), "A", "A_2");
      Engine::Step();
    }
    auto image = NewImage(), next = NewImage();
    loader->LoadImageAsync(image, c.sheet, "A_1");
    loader->LoadImageAsync(next, "B", "B_1");
    Engine::StepFrames(3);
    EXPECT_EQ(NameOf(image), c.expected);
    EXPECT_EQ(NameOf(next), "B_1") << "the request after it is served";
    engine::Destroy(loader->Owner());
    Engine::Step();
  }
}

TEST_F(ImageLoaderLifetime, ARequestWhoseImageWasDestroyedWhileWaitingIsDropped) {
  // The queue is still waiting for sheet A when the image goes at the end of the first frame.
  auto first = NewImage(), gone = NewImage(), kept = NewImage();
  // The request for B goes first to hold the queue for one frame. Sheet A then arrives in the
  // second, when the image is already gone, and the request behind it must still be filled.
  loader_->LoadImageAsync(first, "B", "B_1");
  loader_->LoadImageAsync(gone, "A", "A_1");
  loader_->LoadImageAsync(kept, "A", "A_2");
  engine::Destroy(gone->Owner());
  Engine::StepFrames(2);
  EXPECT_EQ(NameOf(first), "B_1");
  EXPECT_TRUE(base::log::Contains("対象のイメージが見つかりません", Level::Info));
  EXPECT_EQ(NameOf(kept), "A_2");
}

TEST_F(ImageLoaderLifetime, KeepsTheFirstAcrossScenesAndALaterDuplicateLosesOnlyItsComponent) {
  EXPECT_EQ(ImageLoader::Instance(), loader_);
  EXPECT_EQ(loader_->Owner()->SceneName(), "DontDestroyOnLoad");
  auto other = engine::GameObject::Create("SceneLoader");
  auto duplicate = other->AddComponent<ImageLoader>();
  Engine::Step();
  // The reference turns false once its component is destroyed, while the object that carried it
  // lives on.
  EXPECT_FALSE(duplicate);
  EXPECT_TRUE(other);
  EXPECT_EQ(ImageLoader::Instance(), loader_);
}

TEST_F(ImageLoaderLifetime, ALoaderDestroyedWhileItsSheetLoadsIgnoresTheCompletion) {
  auto first = NewImage(), second = NewImage();
  loader_->LoadImageAsync(first, "B", "B_1");
  loader_->LoadImageAsync(second, "A", "A_1");
  engine::Destroy(loader_->Owner());  // gone at the end of the frame in which B arrives
  // Three frames leave time for sheet A to arrive after the loader is gone. The single cache
  // message shows that only B was stored.
  Engine::StepFrames(3);
  EXPECT_EQ(NameOf(first), "B_1");
  EXPECT_FALSE(second->sprite);
  EXPECT_EQ(Logged("キャッシュにマルチ画像を保存"), 1);
}
