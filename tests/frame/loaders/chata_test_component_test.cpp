/*
 * Runs the ChataTest component against real master data and a small face sheet written to disk by
 * the fixture. The component must log the number of exam rows once, and on request put three faces
 * into both its UI images and its sprite renderers through an ImageLoader. Without a loader it
 * must warn and leave the images alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/master/game_master.h"
#include "core/services/master_data_service.h"
#include "engine/awake_batch.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "frame/loaders/chata_test.h"
#include "frame/loaders/image_loader.h"
#include "support/frame_fixture.h"
#include "support/temporary_assets.h"

using engine::Engine;

namespace {

// The shipped master data, with a "CharaFace" sheet of three faces added beside it.
class ChataTestComponent : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    std::filesystem::create_directories(dataFolder_);
    const auto png = dataFolder_ / "faces.png";
    // The header gives 96 by 32 pixels, room for three faces of 32 side by side as the sheet
    // describes them.
    const auto bytes = PngHeaderBytes(96, 32);
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // its entry is added. Binary mode keeps the bytes unchanged on every platform.
    std::ofstream(png, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto sheet = dataFolder_ / "faces.json";
    std::ofstream(sheet) << R"({"texture": "CharaFaceTexture", "sprites": [
        {"name": "CharaFace_1", "x": 0, "y": 0, "width": 32, "height": 32},
        {"name": "CharaFace_2", "x": 32, "y": 0, "width": 32, "height": 32},
        {"name": "CharaFace_3", "x": 64, "y": 0, "width": 32, "height": 32}]})";
    // The sheet names its texture by this entry name and not by file name, so the two strings must
    // match.
    assets::AddEntry("CharaFaceTexture", png);
    assets::AddEntry("CharaFace", sheet);
  }

  engine::Ref<ChataTest> CreateCheck() {
    // Lives until the function returns, so the batch also spans the filling of the image and
    // renderer slots after AddComponent.
    engine::AwakeBatch batch;
    auto canvas = ui::CreateCanvas("Canvas");
    auto check = canvas->AddComponent<ChataTest>();
    for (int i = 0; i < 3; ++i) {
      check->_ViewTex[i] = ui::CreateUiObject("Tex" + std::to_string(i), canvas)->AddComponent<ui::Image>();
      check->_ViewSprite[i] = engine::GameObject::Create("Sprite" + std::to_string(i))->AddComponent<SpriteRenderer>();
    }
    return check;
  }
};

}  // namespace

TEST_F(ChataTestComponent, LogsTheExamRowsThenLoadsTheThreeFacesIntoImagesAndRenderers) {
  engine::GameObject::Create("ImageLoader")->AddComponent<ImageLoader>();
  auto check = CreateCheck();
  Engine::StepFrames(3);
  const auto& master = SVC::MasterData()->MasterData;
  ASSERT_TRUE(master);
  ASSERT_FALSE(master->ExamList.empty());
  const std::string rows = std::to_string(master->ExamList.size());
  int logged = 0;
  // Matches the whole text, so a longer message that merely contains the number does not count.
  for (const auto& entry : base::log::Entries()) logged += entry.text == rows;
  EXPECT_EQ(logged, 1) << "the number of exam rows, once";

  check->LoadCharaFace();
  Engine::StepFrames(2);
  for (int i = 0; i < 3; ++i) {
    // Slots count from 0 but faces from 1, so slot 0 must hold "CharaFace_1".
    const std::string face = "CharaFace_" + std::to_string(i + 1);
    ASSERT_TRUE(check->_ViewTex[i]->sprite) << face;
    EXPECT_EQ(check->_ViewTex[i]->sprite->name, face);
    ASSERT_TRUE(check->_ViewSprite[i]->sprite) << face;
    EXPECT_EQ(check->_ViewSprite[i]->sprite->name, face);
  }
}

TEST_F(ChataTestComponent, WithoutALoaderOnlyWarns) {
  auto check = CreateCheck();
  check->LoadCharaFace();
  Engine::StepFrames(2);
  EXPECT_TRUE(base::log::Contains("ImageLoader", base::log::Level::Warning));
  EXPECT_FALSE(check->_ViewTex[0]->sprite);
}
