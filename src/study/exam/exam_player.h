#pragma once

#include <functional>
#include <string>

class PlayerDataEntity;

// The player record as the exam changes it, and the header that shows it (the header may be
// absent, as in a scene started on its own).
namespace exam_player {

PlayerDataEntity& Record();
// Saves the record at once and redraws the header.
void SaveAndReflash();
void ReflashHeader();
// Shows or hides the header.
void SwitchHeader(bool shown);
// A rewarded video through the ad manager; without one nothing is shown and nothing granted.
void ShowVideo(const std::string& viewCode, std::function<void()> reward);

}  // namespace exam_player
