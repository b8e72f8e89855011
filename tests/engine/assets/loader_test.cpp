/*
 * Tests loading by address with a small text asset type. The fixture writes a catalog and note
 * files into a scratch folder, makes it the assets root and registers a decoder. Loads are then
 * requested and the engine is stepped once to let their callbacks run.
 */
#include "engine/assets/loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/catalog.h"
#include "support/engine_fixture.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using assets::LoadAssetAsync;

namespace {

struct Note {
  std::string text;
};

class Assets : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root_ = scratch_.path();
    fs::create_directories(root_ / "notes");
    // Gone is listed but its file is never written, and Escape points outside the assets root.
    Write("catalog.json", R"({"Hello": "notes/hello.txt", "Bad": "notes/bad.txt", "Gone": "notes/gone.txt",
                             "Escape": "../outside.txt"})");
    Write("notes/hello.txt", "hello");
    Write("notes/bad.txt", "");
    assets::SetAssetsRoot(root_);
    // Refuses an empty file by setting the error and returning null, which is how Bad comes to
    // fail.
    assets::RegisterDecoder<Note>([](const std::vector<std::uint8_t>& bytes, std::string* error) {
      if (bytes.empty()) {
        *error = "empty note";
        return std::shared_ptr<const Note>();
      }
      return std::make_shared<const Note>(Note{std::string(bytes.begin(), bytes.end())});
    });
  }
  void Write(const std::string& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }

  std::shared_ptr<const Note> LoadAndWait(const std::string& address, bool* called) {
    std::shared_ptr<const Note> result;
    // The callback writes to locals by reference, so it has to run in the step below, before this
    // function returns.
    LoadAssetAsync<Note>(address, [&](std::shared_ptr<const Note> note) {
      *called = true;
      result = std::move(note);
    });
    EXPECT_FALSE(*called) << "a load completes in a later frame";
    engine::Engine::Step();
    return result;
  }

  ScratchFolder scratch_;
  fs::path root_;
};

}  // namespace

TEST_F(Assets, LoadCompletesInALaterFrameWithTheDecodedAsset) {
  bool called = false;
  auto note = LoadAndWait("Hello", &called);
  ASSERT_TRUE(called);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text, "hello");
}

TEST_F(Assets, FailuresCompleteWithNothingAndAnError) {
  // The last entry is the path of an existing file, not a catalog address, and must fail as well.
  for (const char* address : {"Unknown", "Bad", "Gone", "Escape", "notes/hello.txt"}) {
    base::log::Clear();
    bool called = false;
    EXPECT_FALSE(LoadAndWait(address, &called)) << address;
    EXPECT_TRUE(called) << address;
    EXPECT_FALSE(base::log::Entries().empty()) << address;
  }
}
