/*
 * Checks which folder is picked for the game's data and when it comes into being on disk. The
 * environment and the chosen folder are both process-wide, so the fixture saves three variables,
 * resets the folder before and after each test and puts the variables back. The tests set
 * variables or an override, compare the path from DataFolder(), and call CreateDataFolder() where
 * the folder itself matters.
 */
#include "base/paths/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <array>
#include <optional>
#include <string>

#include "base/log/log.h"
#include "support/scratch_folder.h"

namespace {

namespace paths = base::paths;

// saved_ runs parallel to this array, index by index, so its size has to follow a change here.
constexpr std::array<const char*, 3> kVariables = {"LEXIQUOR_DATA_DIR", "XDG_DATA_HOME", "HOME"};

class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The value is copied because a later setenv can invalidate getenv's pointer. A variable that
    // was not set leaves its entry empty, and TearDown then unsets it instead of giving it an
    // empty text.
    for (std::size_t i = 0; i < kVariables.size(); ++i)
      if (const char* value = getenv(kVariables[i])) saved_[i] = value;
    paths::ResetDataFolder();
    base::log::Clear();
  }
  void TearDown() override {
    for (std::size_t i = 0; i < kVariables.size(); ++i) Set(kVariables[i], saved_[i]);
    paths::ResetDataFolder();
  }

  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  std::array<std::optional<std::string>, 3> saved_;
};

TEST_F(DataFolderTest, ChoosesFolderFromEnvironment) {
  struct Case {
    std::optional<std::string> dataDir, xdg, home;
    std::string expected;
  };
  // The first variable is used as it stands, XDG_DATA_HOME gets /lexiquor added and HOME gets
  // /.local/share/lexiquor. An empty variable is passed over like an unset one, and so is a
  // relative XDG_DATA_HOME; with none set the folder is relative.
  const Case cases[] = {
      {"/d/game", "/x", "/h", "/d/game"},
      {"", "/x", "/h", "/x/lexiquor"},
      {std::nullopt, "/x", "/h", "/x/lexiquor"},
      {std::nullopt, "", "/h", "/h/.local/share/lexiquor"},
      {std::nullopt, "relative/data", "/h", "/h/.local/share/lexiquor"},
      {std::nullopt, std::nullopt, std::nullopt, ".lexiquor"},
  };
  // There is no reset between the cases, so DataFolder() has to read the variables anew and cannot
  // keep its first answer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Set("LEXIQUOR_DATA_DIR", c.dataDir);
    Set("XDG_DATA_HOME", c.xdg);
    Set("HOME", c.home);
    EXPECT_EQ(paths::DataFolder(), std::filesystem::path(c.expected));
  }
}

TEST_F(DataFolderTest, OverrideWinsUntilReset) {
  Set("LEXIQUOR_DATA_DIR", "/d/game");
  paths::SetDataFolder("/tmp/override");
  EXPECT_EQ(paths::DataFolder(), std::filesystem::path("/tmp/override"));
  // The variable has stayed set all along, so without the override it decides again.
  paths::ResetDataFolder();
  EXPECT_EQ(paths::DataFolder(), std::filesystem::path("/d/game"));
}

TEST_F(DataFolderTest, CreatedOnlyOnRequest) {
  ScratchFolder root;
  const auto folder = root.path() / "a" / "b";
  paths::SetDataFolder(folder);
  EXPECT_EQ(paths::DataFolder(), folder);
  EXPECT_FALSE(std::filesystem::exists(folder));

  // Under a mask of 022 a plain mkdir would leave group and others read access. Finding owner
  // rights alone shows that CreateDataFolder restricts the folders itself, the parent `a` as well
  // as `b`.
  const mode_t previousMask = umask(022);
  EXPECT_TRUE(paths::CreateDataFolder());
  umask(previousMask);
  for (const auto& created : {root.path() / "a", folder}) {
    SCOPED_TRACE(created);
    EXPECT_TRUE(std::filesystem::is_directory(created));
    EXPECT_EQ(std::filesystem::status(created).permissions(), std::filesystem::perms::owner_all);
  }
  EXPECT_TRUE(paths::CreateDataFolder());  // already there
  EXPECT_TRUE(base::log::Entries().empty());

  // A regular file in the middle of the path makes creation fail for every user, even root, which
  // a read-only folder would not.
  WriteText(folder / "file", "x");
  paths::SetDataFolder(folder / "file" / "data");
  EXPECT_FALSE(paths::CreateDataFolder());
  EXPECT_TRUE(base::log::Contains("Cannot create", base::log::Level::Error));
}

}  // namespace
