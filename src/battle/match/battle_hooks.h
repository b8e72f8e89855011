#pragma once

// Fills the battle's hooks of the layers below: the buzz of the view switcher, and what the AI
// opponent reads of the scene's BattleManager.
void InstallBattleHooks();
