#pragma once

#include <string_view>

// The effect a button plays; a member's name is the clip's name.
enum class ButtonSoundType { buttontap = 0, buttonclose = 1 };

// Further effect names.
enum class SoundType { battle_normal = 0, coin_single = 1 };

constexpr std::string_view ToName(ButtonSoundType type) {
  switch (type) {
    case ButtonSoundType::buttontap: return "buttontap";
    case ButtonSoundType::buttonclose: return "buttonclose";
  }
  return "";
}

constexpr std::string_view ToName(SoundType type) {
  switch (type) {
    case SoundType::battle_normal: return "battle_normal";
    case SoundType::coin_single: return "coin_single";
  }
  return "";
}
