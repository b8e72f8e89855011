/*
 * Turns a shop offer into changes of the player record, either directly or as a description that a
 * payment applies. `Grant` and `GoodsOf` switch over the same kinds, so a new kind needs a case in
 * both. `Owns` reads the flags that the two plans set.
 */
#include "home/shop/shop_grants.h"

#include "base/log/log.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "home/all_unlock.h"

namespace shop_grants {

bool Owns(int item) {
  const auto& record = *SVC::PlayerData()->Main;
  if (item == shop_offers::kAllUnlockItem) return record.IsAllUnlock;
  if (item == shop_offers::kAdBlockItem) return record.IsAdBlock;
  return false;
}

void Grant(const shop_offers::Offer& offer) {
  auto& record = *SVC::PlayerData()->Main;
  switch (offer.grant) {
    // Lives and papers change only the record in memory; saving them is left to the caller.
    case shop_offers::Grant::Stamina: record.Stamina += static_cast<float>(offer.amount); break;
    case shop_offers::Grant::Coin: record.Coin += offer.amount; break;
    case shop_offers::Grant::AllUnlock: UnlockAll(); break;
    case shop_offers::Grant::AdBlock: RemoveAds(); break;
  }
}

pending_payment::Goods GoodsOf(const shop_offers::Offer& offer) {
  pending_payment::Goods goods;
  switch (offer.grant) {
    case shop_offers::Grant::Stamina: goods.stamina = static_cast<float>(offer.amount); break;
    case shop_offers::Grant::Coin: goods.coin = offer.amount; break;
    // The plan is handed over as a function and does not run here. An offer of 5 lives sets only
    // `stamina`, to 5.
    case shop_offers::Grant::AllUnlock: goods.applyPlan = UnlockAll; break;
    case shop_offers::Grant::AdBlock: goods.applyPlan = RemoveAds; break;
  }
  return goods;
}

void UnlockAll() {
  base::log::Info("全問題解放処理");
  auto playerData = SVC::PlayerData();
  // The all-unlock plan includes ad removal, so `Owns` is then true for both plans.
  playerData->Main->IsAdBlock = true;
  playerData->Main->IsAllUnlock = true;
  UnlockEveryQuestion(*playerData, SVC::MasterData()->MasterData->QuestionList);
}

void RemoveAds() {
  base::log::Info("広告削除処理");
  SVC::PlayerData()->Main->IsAdBlock = true;
  SVC::PlayerData()->SavePlayerData();
}

}  // namespace shop_grants
