#pragma once

#include <gtest/gtest.h>

#include "platform/time/wall_clock.h"

// Puts the process-wide clock back to its default before and after each test.
class WallClockFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform::WallClock::Reset(); }
  void TearDown() override { platform::WallClock::Reset(); }
};
