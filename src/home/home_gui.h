#pragma once

// The home screen: the next-step guidance, the way to every mode of the game, the settings
// and the paper-to-life exchange.
void BuildHomeScene();
