#pragma once

// Registers the battle's own popup templates (the confirmation before a match) and those of
// the frame it opens (PopupMessage, PopupTutorialBattle) and the ranking.
void RegisterBattlePopupTemplates();
