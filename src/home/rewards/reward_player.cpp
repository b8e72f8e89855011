/*
 * Forwards announcements and music to objects that may be absent, in which case nothing is shown
 * or played and the caller's grant goes on.
 */
#include "home/rewards/reward_player.h"

#include "base/log/log.h"
#include "frame/sound/sound_manager.h"
#include "frame/widgets/item_effect.h"

namespace reward_player {

void Announce(const std::string& picture, const std::string& name, const std::string& title,
              const std::string& followUpLog) {
  auto effect = ItemEffect::main;
  if (!effect) {
    base::log::Warning("獲得演出がないため表示できません: " + title);
    return;
  }
  // The log text is captured by value, because the caller's string may be gone when the callback
  // runs.
  effect->PlayAnimation(picture, name, title, [followUpLog] { base::log::Info(followUpLog); });
}

void PlayMainMusic() {
  if (auto sound = SoundManager::Instance()) sound->PlayBgm("main");
}

}  // namespace reward_player
