#pragma once

#include <string>

// What the home's rewards show and play: the item-get overlay and the music, each of which may
// be absent.
namespace reward_player {

// Queues an announcement on the scene's item-get overlay; `followUpLog` is logged after it closes.
void Announce(const std::string& picture, const std::string& name, const std::string& title,
              const std::string& followUpLog);
// Brings back the music "main" that a video stopped.
void PlayMainMusic();

}  // namespace reward_player
