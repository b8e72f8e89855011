/*
 * Checks that the entity's cursor hands out fields in order, gives empty text past the end and
 * starts over after a reset.
 */
#include "core/entities/entity.h"

#include <gtest/gtest.h>

TEST(Entity, CursorReadsFieldsInOrderThenEmpty) {
  Entity e;
  const std::vector<std::string> fields{"a", "", "c"};
  EXPECT_EQ(e.GetStrWithIncrementDataIndex(fields), "a");
  EXPECT_EQ(e.GetStrWithIncrementDataIndex(fields), "");
  EXPECT_EQ(e.GetStrWithIncrementDataIndex(fields), "c");
  EXPECT_EQ(e.GetStrWithIncrementDataIndex(fields), "");
  e.ResetDataIndex();
  EXPECT_EQ(e.GetStrWithIncrementDataIndex(fields), "a");
  EXPECT_EQ(Entity::GetStr(-1, fields), "");
}
