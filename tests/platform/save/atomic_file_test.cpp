/*
 * Checks that reading a whole file accepts one of exactly the size cap, while a larger one fails
 * with no bytes and an error naming the cap.
 */
#include "platform/save/atomic_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_folder.h"

namespace {

namespace save = platform::save;

TEST(ReadWholeFileTest, FileAboveSizeCapIsNotRead) {
  ScratchFolder folder;
  const auto file = folder.path() / "file";
  struct Case {
    std::size_t size;
    save::ReadStatus status;
  };
  // With the cap of 10, sizes 0 and 10 are read and 11 is the smallest refused.
  for (const Case& c :
       {Case{0, save::ReadStatus::Ok}, Case{10, save::ReadStatus::Ok}, Case{11, save::ReadStatus::Failed}}) {
    SCOPED_TRACE(c.size);
    WriteText(file, std::string(c.size, 'x'));
    const save::FileContents contents = save::ReadWholeFile(file, 10);
    EXPECT_EQ(contents.status, c.status);
    EXPECT_EQ(contents.bytes.size(), c.status == save::ReadStatus::Ok ? c.size : 0);
    EXPECT_EQ(contents.error, c.status == save::ReadStatus::Ok ? "" : "larger than 10 bytes");
  }
}

}  // namespace
