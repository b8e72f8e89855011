#pragma once

// Registers the templates of PopupOption, PopupNameSetting and PopupPaperChange under their
// Popups addresses, and the frame's own popups they open; an address that already has a
// template keeps it.
void RegisterSettingsPopupTemplates();
