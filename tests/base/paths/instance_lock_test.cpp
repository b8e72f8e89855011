/*
 * Checks that a data folder's lock has one holder at a time, within a process and between
 * processes, and that a failure is reported through held() and problem(). The fixture points the
 * data folder into a scratch folder, so a running game is not disturbed. A forked child tries the
 * lock and answers through its exit status. The lock lasts as long as its object, so a test gives
 * it up by destroying that object.
 */
#include "base/paths/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "base/paths/data_folder.h"
#include "support/scratch_folder.h"

namespace {

namespace paths = base::paths;

class InstanceLockTest : public testing::Test {
 protected:
  void SetUp() override { paths::SetDataFolder(root_.path() / "data"); }
  void TearDown() override { paths::ResetDataFolder(); }

  // Whether a separate process, started now, gets the lock.
  static bool AnotherProcessGetsLock() {
    const pid_t pid = fork();
    // _exit ends the child without running the exit handlers or flushing the output buffers it
    // copied from the test process.
    if (pid == 0) _exit(paths::InstanceLock().held() ? 0 : 1);
    int status = 0;
    // A failed fork, or a child ended by a signal, counts as not getting the lock.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  ScratchFolder root_;
};

TEST_F(InstanceLockTest, SecondInstanceOnSameFolderIsRefusedUntilFirstEnds) {
  // Held in an optional so that reset() can end this instance while the test goes on.
  std::optional<paths::InstanceLock> first(std::in_place);
  ASSERT_TRUE(first->held()) << first->problem();
  EXPECT_TRUE(std::filesystem::is_directory(paths::DataFolder()));

  // A second object in the same process has to be refused too, which a lock owned per process,
  // such as a classic fcntl record lock, would not do.
  const paths::InstanceLock second;
  EXPECT_FALSE(second.held());
  EXPECT_EQ(second.problem(), "another Lexiquor is already running on the data folder " + paths::DataFolder().string());
  EXPECT_FALSE(AnotherProcessGetsLock());

  // The child inherits the folder set here through fork, while `first` keeps its lock on the old
  // one.
  paths::SetDataFolder(root_.path() / "other");
  EXPECT_TRUE(AnotherProcessGetsLock());  // another folder is another game
  paths::SetDataFolder(root_.path() / "data");

  first.reset();
  EXPECT_TRUE(AnotherProcessGetsLock());
}

TEST_F(InstanceLockTest, LinkInPlaceOfLockFileIsNotFollowed) {
  // The folder has to exist already, because the link must be in place before the lock looks for
  // its file.
  std::filesystem::create_directories(paths::DataFolder());
  const auto target = root_.path() / "target";
  std::filesystem::create_symlink(target, paths::DataFolder() / paths::kLockFileName);
  const paths::InstanceLock lock;
  EXPECT_FALSE(lock.held());
  EXPECT_NE(lock.problem().find("cannot open"), std::string::npos);
  // The target never existed, and opening it through the link with creation would have made it;
  // its absence shows that the link was not followed.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
}

TEST_F(InstanceLockTest, FolderThatCannotBeCreatedIsReported) {
  // With a regular file as its parent, the data folder cannot be created.
  WriteText(root_.path() / "file", "x");
  paths::SetDataFolder(root_.path() / "file" / "data");
  const paths::InstanceLock lock;
  EXPECT_FALSE(lock.held());
  EXPECT_EQ(lock.problem(), "cannot create the data folder " + paths::DataFolder().string());
}

}  // namespace
