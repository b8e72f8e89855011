#pragma once

#include <string>

#include "frame/sound/sound_manager.h"

// The clip the music channel is playing; "" when it plays none.
inline std::string PlayingMusic() {
  auto source = SoundManager::Instance()->BgmSource();
  return source->IsPlaying() && source->clip ? source->clip->name : "";
}

// Whether an effect channel is playing the clip `name`.
inline bool EffectPlaying(const std::string& name) {
  for (int channel = 0; channel < SoundManager::cNumChannel; ++channel) {
    auto source = SoundManager::Instance()->SeSource(channel);
    if (source && source->IsPlaying() && source->clip && source->clip->name == name) return true;
  }
  return false;
}
