/*
 * Maps Scenes values to scene names and back through one table, whose order must match the
 * enumerator values.
 */
#include "frame/scene/scenes.h"

#include <array>

namespace {
constexpr std::array<const char*, 8> kNames = {"Start", "Loading", "Home", "Exercises", "Gacha", "Exam", "Shop", "Battle"};
}

std::string SceneName(Scenes scene) {
  const auto index = static_cast<size_t>(scene);
  // A value past the table gives an empty name; a negative one becomes a huge size_t and ends here
  // too.
  return index < kNames.size() ? kNames[index] : "";
}

std::optional<Scenes> SceneFromName(const std::string& name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<Scenes>(i);
  return std::nullopt;
}
