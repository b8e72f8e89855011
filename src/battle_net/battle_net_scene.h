#pragma once

// The scene "Battle" as far as the networking goes: the match driver and the network status
// texts, with the way home, for the 1080 x 1920 portrait screen. The battle's own screens are
// added above it.
void BuildBattleNetScene();
