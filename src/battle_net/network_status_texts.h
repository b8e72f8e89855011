#pragma once

#include "engine/game_object.h"

// The network status texts of the Battle scene under `parent` (1000 x 600): the connection
// summary "Info", the last events "Events" and the players of the match "Players".
void AddNetworkStatusTexts(const engine::Ref<engine::GameObject>& parent);
