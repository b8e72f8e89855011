/*
 * Any single sign of progress is enough, and the tests stop at the first one found. Without a
 * PlayFabCore instance, paid diamonds count as none.
 */
#include "cloud/migration/local_progress.h"

#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "player/playfab/playfab_core.h"

bool HasLocalProgress() {
  const auto& data = *SVC::PlayerData();
  const PlayerDataEntity& record = *data.Main;
  const auto purse = PlayFabCore::Instance();
  return record.Exp > 0 || !data.UnlockItemList.empty() || record.Coin > 0 || record.Diamond > 0 || record.IsAdBlock ||
         record.IsAllUnlock || (purse && purse->GetPaidDiamond() > 0);
}
