#pragma once

// Fills the presentation frame's hooks that need the header, the ad manager or the login.
void InstallPlayerHooks();
