#pragma once

#include <string>

#include "frame/sound/sound_manager.h"

namespace sound {

// Plays the sound effect `name` when the sound manager is there; nothing otherwise.
inline void PlaySe(const std::string& name) {
  if (auto manager = SoundManager::Instance()) manager->PlaySe(name);
}

}  // namespace sound
