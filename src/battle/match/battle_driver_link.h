#pragma once

// Lets the match driver and the AI opponent of the layer below reach the scene's BattleManager.
void InstallBattleDriverLink();
