#pragma once

// Registers the template of PopupLoginBonus under its Popups address, unless it has one.
void RegisterRewardsPopupTemplates();
