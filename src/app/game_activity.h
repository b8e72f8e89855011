#pragma once

#include <string>

// What keeps the game from taking a command now: "loading" while a scene load, an asset load
// or a popup's creation waits for its frame, "a scene transition" while the screen is covered
// or uncovering; "" when the game is idle.
std::string GameActivity();
