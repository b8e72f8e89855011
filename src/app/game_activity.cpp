/*
 * Reports what keeps the game busy, naming posted engine work ahead of a running scene transition.
 */
#include "app/game_activity.h"

#include "engine/engine.h"
#include "frame/scene/scene_transition.h"

std::string GameActivity() {
  if (engine::Engine::HasPostedWork()) return "loading";
  if (auto transition = SceneTransition::instance; transition && transition->IsTransitioning())
    return "a scene transition";
  return "";
}
