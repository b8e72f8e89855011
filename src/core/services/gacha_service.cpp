#include "core/services/gacha_service.h"

#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "platform/engine/random.h"

std::vector<GachaDetailEntity> GachaService::GetGachaResults(int gachaId, int amount) const {
  std::vector<GachaDetailEntity> results;
  auto master = SVC::MasterData()->MasterData;
  if (!master) return results;
  std::vector<GachaDetailEntity> pool;
  for (const auto& row : master->GachaDetailList)
    if (row.Id == gachaId)
      for (int i = 0; i < row.Lot; ++i) pool.emplace_back(GachaDetailEntity::DrawCopy, row);
  if (pool.empty()) return results;
  for (int i = 0; i < amount; ++i)
    results.push_back(pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))]);
  return results;
}
