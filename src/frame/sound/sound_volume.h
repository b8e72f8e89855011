#pragma once

// The game's global sound settings: music and effect volumes (0..1) and the mute switch.
// The start scene and the settings popup write them; the sound manager applies them.
class SoundVolume {
 public:
  float bgm = 1.0f;
  float se = 1.0f;
  bool mute = false;

  void Reset() {
    bgm = 1.0f;
    se = 1.0f;
    mute = false;
  }
};
