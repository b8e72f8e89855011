#include "home/rewards/reward_player.h"

#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "frame/sound/sound_manager.h"
#include "frame/widgets/item_effect.h"
#include "platform/log/log.h"
#include "player/ad_core.h"
#include "player/player_core.h"

namespace reward_player {

PlayerDataEntity& Record() { return *SVC::PlayerData()->Main; }

void SaveAndReflash() {
  SVC::PlayerData()->SavePlayerData();
  ReflashHeader();
}

void ReflashHeader() {
  if (auto header = PlayerCore::Instance()) header->ReflashHeader();
}

void ShowVideo(const std::string& viewCode, std::function<void()> reward) {
  if (auto ads = AdCore::Instance()) {
    ads->ShowVideo(viewCode, std::move(reward));
    return;
  }
  platform::log::Warning("広告がないため動画を再生できません: " + viewCode);
}

void Announce(const std::string& picture, const std::string& name, const std::string& title,
              const std::string& followUpLog) {
  auto effect = ItemEffect::main;
  if (!effect) {
    platform::log::Warning("獲得演出がないため表示できません: " + title);
    return;
  }
  effect->PlayAnimation(picture, name, title, [followUpLog] { platform::log::Info(followUpLog); });
}

void PlayMainMusic() {
  if (auto sound = SoundManager::Instance()) sound->PlayBgm("main");
}

}  // namespace reward_player
