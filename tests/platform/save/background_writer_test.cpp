/*
 * Pins the order in which the background writer ends a write: the file is on disk, Wait returns,
 * and what the write held is released after that.
 */
#include "platform/save/background_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "support/scratch_folder.h"

namespace {

using namespace std::chrono_literals;

TEST(BackgroundWriter, AWriteIsReportedOnDiskBeforeWhatItHeldIsReleased) {
  ScratchFolder root;
  const auto file = root.path() / "file.json";
  std::mutex mutex;
  std::condition_variable changed;
  bool waited = false;
  bool releasedAfterTheWait = false;
  platform::save::BackgroundWriter writer;
  {
    // Its release waits (up to 5 s) for the writer's Wait to have returned.
    std::shared_ptr<int> held(new int(0), [&](int* released) {
      delete released;
      std::unique_lock lock(mutex);
      releasedAfterTheWait = changed.wait_for(lock, 5s, [&] { return waited; });
    });
    // Once this block ends the writer's copies own `held` alone, so its deleter runs where the
    // writer lets go of the write.
    writer.Write(file, [held] { return std::string("{}"); });
  }
  EXPECT_TRUE(writer.Wait());
  EXPECT_EQ(ReadText(file), "{}");
  {
    std::lock_guard lock(mutex);
    waited = true;
  }
  changed.notify_all();
  // Were the release to come before Wait returned, the deleter would time out and leave the flag
  // false.
  EXPECT_TRUE(writer.Stop());
  std::lock_guard lock(mutex);
  EXPECT_TRUE(releasedAfterTheWait);
}

}  // namespace
