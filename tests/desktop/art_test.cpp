#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/assets/catalog.h"
#include "platform/desktop/sdl_handles.h"

namespace {

std::set<std::string> PicturesOfTheMasterData() {
  std::ifstream in(platform::assets::AssetsRoot() / "master" / "game_master.json");
  const auto master = nlohmann::json::parse(in, nullptr, false);
  std::set<std::string> names;
  if (master.is_discarded()) return names;
  for (const char* list : {"QuestionList", "ExamList"})
    for (const auto& row : master.value(list, nlohmann::json::array())) names.insert(row.value("ImagePath", ""));
  return names;
}

}  // namespace

TEST(DesktopArt, EveryTextureTheGameAsksForIsASmallPictureInTheCatalogue) {
  platform::assets::ReloadCatalog();
  std::set<std::string> addresses = {"trueimage", "falseimage", "paper", "life", "diamond"};
  for (int grade = 1; grade <= 10; ++grade)
    addresses.insert("Assets/AddressResorce/Texture/_ankimage" + std::to_string(grade) + ".png");
  const auto pictures = PicturesOfTheMasterData();
  ASSERT_GE(pictures.size(), 50u);
  for (const auto& name : pictures) addresses.insert("Assets/AddressResorce/Texture/" + name + ".png");

  for (const auto& address : addresses) {
    SCOPED_TRACE(address);
    const auto file = platform::assets::Resolve(address);
    ASSERT_TRUE(file);
    desktop::SurfacePtr picture(IMG_Load(file->c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    EXPECT_LE(picture->w, 256);
    EXPECT_LE(picture->h, 256);
  }
  EXPECT_TRUE(platform::assets::Resolve("GameMaster"));
}
