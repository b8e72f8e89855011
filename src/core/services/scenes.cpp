/*
 * Turns a scene value into its name by table position, so the table must keep the enum's order.
 */
#include "core/services/scenes.h"

#include <array>

namespace {
constexpr std::array<const char*, 8> kNames = {"Start", "Loading", "Home", "Exercises",
                                               "Gacha", "Exam",    "Shop", "Battle"};
}

std::string SceneName(Scenes scene) {
  // A negative value wraps to a huge index and gets the empty string.
  const auto index = static_cast<size_t>(scene);
  return index < kNames.size() ? kNames[index] : "";
}
