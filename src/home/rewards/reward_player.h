#pragma once

#include <functional>
#include <string>

class PlayerDataEntity;

// The player record as the home's rewards change it, with the header, the ads, the music and
// the item-get overlay they go through; each of those may be absent.
namespace reward_player {

PlayerDataEntity& Record();
// Saves the record at once and redraws the header.
void SaveAndReflash();
void ReflashHeader();
// A rewarded video through the ad manager; without one nothing is shown and nothing granted.
void ShowVideo(const std::string& viewCode, std::function<void()> reward);
// Queues an announcement on the scene's item-get overlay; `followUpLog` is logged after it closes.
void Announce(const std::string& picture, const std::string& name, const std::string& title,
              const std::string& followUpLog);
// Brings back the music "main" that a video stopped.
void PlayMainMusic();

}  // namespace reward_player
