#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/driver.h"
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

// The effect clips that `action` starts, one entry per start, in channel order. Counted from
// each channel's starts; a channel started more than once (after a StopSe) is named by its
// last clip.
template <class Action>
std::vector<std::string> EffectsStartedBy(Action&& action) {
  auto sound = SoundManager::Instance();
  std::vector<std::uint64_t> before;
  before.reserve(SoundManager::cNumChannel);
  for (int channel = 0; channel < SoundManager::cNumChannel; ++channel)
    before.push_back(sound->SeSource(channel)->PlayCount());
  action();
  std::vector<std::string> started;
  for (int channel = 0; channel < SoundManager::cNumChannel; ++channel) {
    auto source = sound->SeSource(channel);
    for (auto n = before[static_cast<size_t>(channel)]; n < source->PlayCount(); ++n)
      started.push_back(source->clip ? source->clip->name : "");
  }
  return started;
}

// The effect clips that pressing the button at `path` starts; {"(not pressed)"} when the
// button cannot be pressed.
inline std::vector<std::string> EffectsOfPress(const std::string& path) {
  bool pressed = false;
  auto started = EffectsStartedBy([&] { pressed = ui::driver::Press(path); });
  return pressed ? started : std::vector<std::string>{"(not pressed)"};
}
