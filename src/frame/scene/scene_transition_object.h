#pragma once

#include "frame/scene/scene_transition.h"

// Builds the persistent transition object: the cover, the loading screen and its tips.
engine::Ref<SceneTransition> CreateSceneTransition(
    const SceneTransition::TransitionSettings& settings = SceneTransition::TransitionSettings());
