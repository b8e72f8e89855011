#pragma once

// Registers the templates of the frame's own popups (PopupMessage, PopupImage, the three
// documents, PopupAnimEffect, PopupTutorialBattle, PopupPaperChangeInfo) under their Popups
// addresses; an address that already has a template keeps it. Opening a popup calls it.
void RegisterFramePopupTemplates();
