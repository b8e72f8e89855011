/*
 * Times two costs: turning master data text into a GameMaster, and saving a large player record.
 * In the first the file is read before the loop, so disk time stays out of the figure; in the
 * second the writes to disk are what is measured.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/master/game_master.h"
#include "core/services/player_data_service.h"
#include "platform/assets/catalog.h"
#include "platform/paths/data_folder.h"
#include "platform/save/save_file.h"

namespace {

std::string ReadShippedMasterData() {
  // A file that cannot be opened gives an empty string here, not an error.
  std::ifstream in(platform::assets::AssetsRoot() / "master" / "game_master.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reading and parsing the shipped master data, then the run's own copy of it.
void BM_LoadMasterData(benchmark::State& state) {
  const std::string text = ReadShippedMasterData();
  for (auto _ : state) {
    auto master = GameMaster::FromJson(text, nullptr);
    if (!master) {
      state.SkipWithError("the shipped master data does not load");
      return;
    }
    GameMaster copy = *master;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_LoadMasterData)->Unit(benchmark::kMillisecond);

// A synchronous save of a record with 1,000 played questions (four atomic file writes).
void BM_SaveRecordWithThousandPlayed(benchmark::State& state) {
  // The process id keeps two runs at the same time out of each other's folder. The switch comes
  // before `data` is built and saved.
  const auto folder = std::filesystem::temp_directory_path() / ("lexiquor-bench-" + std::to_string(::getpid()));
  platform::paths::SetDataFolder(folder);
  platform::save::ReloadFromDisk();
  PlayerDataService data;
  for (int id = 1; id <= 1000; ++id) data.UnlockItemList.emplace_back(id);
  for (auto _ : state) data.SavePlayerData();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveRecordWithThousandPlayed)->Unit(benchmark::kMillisecond);

}  // namespace
