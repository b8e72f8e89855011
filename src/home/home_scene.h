#pragma once

// The home screen: the way to every mode of the game.
void BuildHomeScene();
