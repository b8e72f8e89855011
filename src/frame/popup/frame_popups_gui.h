#pragma once

#include "engine/assets/templates.h"
#include "frame/pelbin/popups.h"

// Registers `build` as the template of `popup`, unless its address already has one.
void RegisterPopupTemplateOnce(Popups popup, assets::TemplateBuilder build);

// Registers the templates of the frame's own popups (PopupMessage, PopupImage, the three
// documents, PopupAnimEffect, PopupTutorialBattle, PopupPaperChangeInfo) under their Popups
// addresses; an address that already has a template keeps it. Opening a popup calls it.
void RegisterFramePopupTemplates();
