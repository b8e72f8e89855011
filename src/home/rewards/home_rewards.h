#pragma once

#include "engine/game_object.h"

// Adds the home screen's rewards to the scene being built: the item-get overlay they announce
// on (above popups), the treasure chest "Treasure" in the lower right of `canvas`, and the
// login bonus, which runs its daily check at the scene's first frame.
void AddHomeRewards(const engine::Ref<engine::GameObject>& canvas);
