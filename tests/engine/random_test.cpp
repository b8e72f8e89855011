/*
 * Checks that random numbers and identifiers repeat under the same seed and that they keep to
 * their range or form. The sources are set through static calls, so each test chooses its own
 * before drawing.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <set>

TEST(Random, SeededSourceRepeatsAndStaysInRange) {
  engine::Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(engine::Random::Range(0, 3));
  engine::Random::InitState(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::Random::Range(0, 3), first[static_cast<size_t>(i)]);
  // For integers the upper bound is left out: 0 to 3 gives 0, 1 and 2.
  EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  // A reversed range, like an empty one, gives its first argument.
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
  for (int i = 0; i < 100; ++i) {
    const float f = engine::Random::Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
}

TEST(Guid, WellFormedDistinctAndRepeatableWhenSeeded) {
  engine::Guid::UseSecureSource();
  const auto a = engine::Guid::NewGuid();
  const auto b = engine::Guid::NewGuid();
  EXPECT_TRUE(engine::Guid::IsWellFormed(a)) << a;
  EXPECT_NE(a, b);
  engine::Guid::UseSeededSource(1);
  const auto c = engine::Guid::NewGuid();
  engine::Guid::UseSeededSource(1);
  EXPECT_EQ(engine::Guid::NewGuid(), c);
  // Put back so that later tests do not draw seeded identifiers.
  engine::Guid::UseSecureSource();
  // Capital letters are refused here, and missing dashes in the next.
  EXPECT_FALSE(engine::Guid::IsWellFormed("ABCDEF00-0000-4000-8000-000000000000"));
  EXPECT_FALSE(engine::Guid::IsWellFormed("abcdef00000040008000000000000000"));
}
