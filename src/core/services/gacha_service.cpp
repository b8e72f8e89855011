/*
 * Draws gacha rows by weight. The matching rows are laid end to end on a line of positions, one
 * random position is taken per draw, and a binary search over the running totals finds its row.
 */
#include "core/services/gacha_service.h"

#include <algorithm>
#include <climits>

#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "engine/random.h"

std::vector<GachaDetailEntity> GachaService::GetGachaResults(int gachaId, int amount) const {
  std::vector<GachaDetailEntity> results;
  auto master = SVC::MasterData()->MasterData;
  if (!master) return results;
  // Each row owns `Lot` consecutive draw positions, in list order; `ends` holds where each stops.
  std::vector<GachaDetailEntity> copies;
  std::vector<long long> ends;
  long long total = 0;
  for (const auto& row : master->GachaDetailList) {
    if (row.Id != gachaId || row.Lot <= 0) continue;
    total += row.Lot;
    copies.emplace_back(GachaDetailEntity::DrawCopy, row);
    ends.push_back(total);
  }
  if (copies.empty()) return results;
  // Keeps the narrowing to int in range even if the sum is larger.
  const int positions = static_cast<int>(std::min<long long>(total, INT_MAX));
  for (int i = 0; i < amount; ++i) {
    const long long position = engine::Random::Range(0, positions);
    // Finds the first end above the position: weights 3 and 2 give ends 3 and 5, so position 2
    // picks row 0 and position 3 picks row 1.
    const auto row = std::upper_bound(ends.begin(), ends.end(), position) - ends.begin();
    results.push_back(copies[static_cast<size_t>(row)]);
  }
  return results;
}
