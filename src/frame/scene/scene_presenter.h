#pragma once

#include <string>

// The presentation of a scene change: the scene's music, then the transition (or a direct load
// when no transition object exists).
void PresentSceneChange(const std::string& sceneName);
