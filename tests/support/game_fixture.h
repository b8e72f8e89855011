#pragma once

#include "player/player_hooks.h"
#include "support/frame_fixture.h"

// The frame fixture with the player layer's hooks filled too, as the game fills them.
class GameFixture : public FrameFixture {
 protected:
  void InstallHooks() override {
    FrameFixture::InstallHooks();
    InstallPlayerHooks();
  }
};
