#pragma once

#include <gtest/gtest.h>

#include "base/time/wall_clock.h"

// Puts the process-wide clock back to its default before and after each test.
class WallClockFixture : public ::testing::Test {
 protected:
  void SetUp() override { base::WallClock::Reset(); }
  void TearDown() override { base::WallClock::Reset(); }
};
