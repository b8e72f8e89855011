#pragma once

#include "frame/frame_hooks.h"
#include "support/core_fixture.h"

// The core fixture with the presentation frame's hooks filled.
class FrameFixture : public CoreFixture {
 protected:
  void InstallHooks() override { InstallFrameHooks(); }
};
