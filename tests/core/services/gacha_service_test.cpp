/*
 * Checks the weighted gacha draw. A simple model that lays out `Lot` copies of each row in a pool
 * is run from the same random seed as the service, and the two must agree draw by draw, which also
 * fixes how the service uses the random numbers. Further tests bound the memory a draw takes and
 * show that too large a weight keeps the master data from loading.
 */
#include "core/services/gacha_service.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "base/log/log.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "engine/assets/catalog.h"
#include "engine/random.h"
#include "support/allocation_count.h"
#include "support/core_fixture.h"

namespace {

using Gacha = CoreFixture;

struct Row {
  int gacha;
  int lot;
};

// Gacha rows in list order; each row's item id is its position from 1.
void UseRows(const std::vector<Row>& rows) {
  auto master = std::make_shared<GameMaster>();
  for (size_t i = 0; i < rows.size(); ++i) {
    GachaDetailEntity row;
    row.Id = rows[i].gacha;
    row.Lot = rows[i].lot;
    row.ItemId = static_cast<int>(i) + 1;
    master->GachaDetailList.push_back(row);
  }
  // Put in place directly, so no load or asset file is involved.
  SVC::MasterData()->MasterData = master;
}

// The draw as a pool of `Lot` copies of each row, one uniform position per draw.
std::vector<int> PoolDraws(int gachaId, int amount) {
  // Weights 1 and 3 give the pool 1, 2, 2, 2: position 0 draws item 1, positions 1 to 3 draw item
  // 2.
  std::vector<int> pool;
  for (const auto& row : SVC::MasterData()->MasterData->GachaDetailList)
    if (row.Id == gachaId)
      for (int i = 0; i < row.Lot; ++i) pool.push_back(row.ItemId);
  std::vector<int> drawn;
  if (pool.empty()) return drawn;
  for (int i = 0; i < amount; ++i)
    drawn.push_back(pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))]);
  return drawn;
}

std::vector<int> ServiceDraws(int gachaId, int amount) {
  std::vector<int> drawn;
  // A result's Id is the row's ItemId, not the gacha it came from.
  for (const auto& entry : SVC::Gacha()->GetGachaResults(gachaId, amount)) drawn.push_back(entry.Id);
  return drawn;
}

}  // namespace

TEST_F(Gacha, EachRandomDrawGivesTheRowAPoolOfLotCopiesWouldGive) {
  // Zero weights stand first and between others, and rows of other gachas are mixed in, as these
  // are where a sum over weights can go off by a row.
  const std::vector<std::vector<Row>> tables = {
      {{1, 1}, {1, 3}},
      {{1, 7}},
      {{1, 2}, {1, 2}, {1, 2}},
      {{2, 5}, {1, 1}, {1, 0}, {3, 4}, {1, 6}, {1, 1}},
      {{1, 0}, {1, 1000}, {1, 1}},
  };
  for (size_t t = 0; t < tables.size(); ++t) {
    SCOPED_TRACE("table " + std::to_string(t));
    UseRows(tables[t]);
    for (std::uint32_t seed : {1u, 7u, 20240101u}) {
      engine::Random::InitState(seed);
      const auto drawn = ServiceDraws(1, 300);
      engine::Random::InitState(seed);
      EXPECT_EQ(drawn, PoolDraws(1, 300)) << "seed " << seed;
    }
  }
}

TEST_F(Gacha, TheLargestWeightCostsNoMoreThanTheRowsDrawn) {
  UseRows({{1, GachaDetailEntity::MaxLot}, {1, GachaDetailEntity::MaxLot}});
  AllocationCount count;
  // A real pool would hold 2 * MaxLot entries: 2,000,000 for a limit of 1000000, or about 8 MB of
  // ints.
  EXPECT_EQ(SVC::Gacha()->GetGachaResults(1, 10).size(), 10u);
  EXPECT_LT(count.Bytes(), 64u * 1024);
}

TEST_F(Gacha, AMasterWithAnAbsurdWeightIsRefusedAtLoadWithTheReason) {
  std::filesystem::create_directories(dataFolder_);
  const auto file = dataFolder_ / "game_master.json";
  std::ofstream(file) << R"({"GachaDetailList": [{"Id": 1, "Lot": 5}, {"Id": 1, "Lot": 2000000000}]})";
  assets::AddEntry("GameMaster", file);
  bool called = false;
  SVC::MasterData()->LoadMasterDataAsyncIfNeeded([&] { called = true; });
  engine::Engine::Step();
  EXPECT_FALSE(called);
  EXPECT_FALSE(SVC::MasterData()->IsInitedMasterData());
  // The second row is at fault, hence index 1; the valid first row is not kept either.
  EXPECT_TRUE(base::log::Contains("GachaDetailList[1].Lot: 抽選の重みは0から1000000までです (2000000000)",
                                  base::log::Level::Error));
  EXPECT_TRUE(base::log::Contains("マスターデータを読み込めませんでした: GameMaster", base::log::Level::Error));
}
