/*
 * Free functions over the save service, the header and the ad manager; the two singletons are
 * looked up anew at each call.
 */
#include "player/player_record.h"

#include "base/log/log.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "player/ad_core.h"
#include "player/player_core.h"

namespace player_record {

// The reference is to the live record, so SaveAndReflash must follow a change for it to be saved.
PlayerDataEntity& Record() { return *SVC::PlayerData()->Main; }

void SaveAndReflash() {
  SVC::PlayerData()->SavePlayerData();
  ReflashHeader();
}

void ReflashHeader() {
  if (auto header = PlayerCore::Instance()) header->ReflashHeader();
}

void SwitchHeader(bool shown) {
  if (auto header = PlayerCore::Instance()) header->SwitchHeader(shown);
}

void ShowVideo(const std::string& viewCode, std::function<void()> reward) {
  if (auto ads = AdCore::Instance()) {
    ads->ShowVideo(viewCode, std::move(reward));
    return;
  }
  base::log::Warning("広告がないため動画を再生できません: " + viewCode);
}

}  // namespace player_record
