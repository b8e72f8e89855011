#pragma once

// Fills the service root's hooks with the presentation frame's implementations.
void InstallFrameHooks();
