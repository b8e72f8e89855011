#pragma once

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/time/wall_clock.h"

// A fresh engine, clock and log for each test.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

 private:
  static void ResetAll() {
    engine::Engine::Reset();
    platform::WallClock::Reset();
    platform::log::Clear();
  }
};
