/*
 * Checks that logged entries are kept and that Contains matches the text, and also the level when
 * one is given.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

TEST(Log, KeepsEntriesWithLevels) {
  platform::log::Clear();
  platform::log::Info("one");
  platform::log::Error("two");
  ASSERT_EQ(platform::log::Entries().size(), 2u);
  EXPECT_TRUE(platform::log::Contains("two", platform::log::Level::Error));
  EXPECT_FALSE(platform::log::Contains("one", platform::log::Level::Error));
  EXPECT_TRUE(platform::log::Contains("one"));
}
