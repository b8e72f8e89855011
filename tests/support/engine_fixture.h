#pragma once

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/global_reset.h"
#include "platform/log/log.h"
#include "platform/time/wall_clock.h"

// Every test starts and ends with the global state of a fresh process.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetGlobals(); }
  void TearDown() override { engine::ResetGlobals(); }
};
