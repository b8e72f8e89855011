#pragma once

#include <functional>
#include <string>

class PlayerDataEntity;

// The player record as the game's modes change it, with the header that shows it and the ad
// manager's videos; the header and the ad manager may be absent, as in a scene started on its own.
namespace player_record {

PlayerDataEntity& Record();
// Saves the record at once and redraws the header.
void SaveAndReflash();
void ReflashHeader();
// Shows or hides the header.
void SwitchHeader(bool shown);
// A rewarded video through the ad manager; without one nothing is shown and nothing granted.
void ShowVideo(const std::string& viewCode, std::function<void()> reward);

}  // namespace player_record
