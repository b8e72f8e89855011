#pragma once

#include <gtest/gtest.h>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "base/time/wall_clock.h"
#include "engine/engine.h"

// Every test starts and ends with the global state of a fresh process.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override { base::ResetGlobals(); }
  void TearDown() override { base::ResetGlobals(); }
};
