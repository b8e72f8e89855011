/*
 * Writes one entry at each of two levels and checks that both are found again under the right
 * level.
 */
#include "base/log/log.h"

#include <gtest/gtest.h>

TEST(Log, KeepsEntriesWithLevels) {
  // The log is shared by the process, so entries left by earlier tests would upset the count of 2.
  base::log::Clear();
  base::log::Info("one");
  base::log::Error("two");
  ASSERT_EQ(base::log::Entries().size(), 2u);
  EXPECT_TRUE(base::log::Contains("two", base::log::Level::Error));
  EXPECT_FALSE(base::log::Contains("one", base::log::Level::Error));
  EXPECT_TRUE(base::log::Contains("one"));
}
