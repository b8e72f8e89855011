/*
 * Covers reading the save ahead of its first use: ReadInBackground starts a read, and the next
 * load or key check takes what it found, provided the folder and file are still the ones it read.
 * The fixture points the process-wide data folder at a scratch folder and drops the save held in
 * memory, so that each test begins from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/log/log.h"
#include "base/paths/data_folder.h"
#include "platform/save/save_file.h"
#include "support/scratch_folder.h"

namespace save = platform::save;
namespace plog = base::log;

namespace {

class BackgroundRead : public testing::Test {
 protected:
  void SetUp() override {
    UseFolder(root_.path() / "a");
    plog::Clear();
  }
  void TearDown() override {
    base::paths::ResetDataFolder();
    save::ReloadFromDisk();
  }
  static void UseFolder(const std::filesystem::path& folder) {
    base::paths::SetDataFolder(folder);
    save::ReloadFromDisk();
  }
  // A save holding `value` under "k" in the current folder, forgotten from memory.
  static void SavedOnDisk(const std::string& value) {
    ASSERT_TRUE(save::SaveString("k", value));
    ASSERT_TRUE(save::WaitForPendingWrites());
    save::ReloadFromDisk();
  }

  ScratchFolder root_;
};

}  // namespace

TEST_F(BackgroundRead, TheFirstLoadGetsWhatTheReadFoundAndLaterSavesStayOnTop) {
  SavedOnDisk("stored");
  save::ReadInBackground();
  EXPECT_EQ(save::LoadString("k"), "stored");
  ASSERT_TRUE(save::SaveString("k", "newer"));
  save::ReadInBackground();  // held in memory already: nothing read
  EXPECT_EQ(save::LoadString("k"), "newer");
  save::ReloadFromDisk();
  EXPECT_EQ(save::LoadString("k"), "newer");
}

TEST_F(BackgroundRead, AReadOfAFolderLeftOrAFileDeletedIsDropped) {
  SavedOnDisk("in a");
  UseFolder(root_.path() / "b");
  SavedOnDisk("in b");

  UseFolder(root_.path() / "a");
  save::ReadInBackground();
  // No ReloadFromDisk follows here, unlike in UseFolder, so the change of folder alone has to
  // discard the read of "a".
  base::paths::SetDataFolder(root_.path() / "b");
  EXPECT_EQ(save::LoadString("k"), "in b");

  save::ReloadFromDisk();
  save::ReadInBackground();
  // The read may have found "in b" already; were its result still taken after the deletion, the
  // key would come back.
  ASSERT_TRUE(save::DeleteFile());
  EXPECT_FALSE(save::KeyExists("k"));
}

TEST_F(BackgroundRead, AnUnreadableFileIsMovedAsideByTheLoadThatTakesTheRead) {
  std::filesystem::create_directories(save::SaveFilePath().parent_path());
  WriteText(save::SaveFilePath(), "not json");
  save::ReadInBackground();
  EXPECT_EQ(save::LoadString("k", "fresh"), "fresh");
  const std::string aside = save::SaveFilePath().string() + ".unreadable-1";
  EXPECT_TRUE(plog::Contains(aside, plog::Level::Error));
  EXPECT_EQ(ReadText(aside), "not json");
}
