#pragma once

// Registers every scene of the game with the engine, each built in code by its subsystem.
void RegisterGameScenes();
