#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "base/reset/global_reset.h"
#include "bench_timing.h"
#include "core/master/game_master.h"
#include "core/services/master_data_service.h"
#include "engine/assets/catalog.h"
#include "engine/engine.h"

namespace {

using bench_timing::Clock;
using bench_timing::MillisecondsSince;
using bench_timing::ThreadMilliseconds;
using Json = nlohmann::json;

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped master data with its questions and exams repeated, under fresh ids, to `rows`
// rows between them.
std::string MasterDataWithRows(int rows) {
  Json master = Json::parse(ReadFile(assets::AssetsRoot() / "master" / "game_master.json"));
  for (const char* list : {"QuestionList", "ExamList"}) {
    const Json shipped = master[list];
    Json grown = Json::array();
    for (int i = 0; i < rows / 2; ++i) {
      Json row = shipped[static_cast<std::size_t>(i) % shipped.size()];
      row["Id"] = i + 1;
      grown.push_back(std::move(row));
    }
    master[list] = std::move(grown);
  }
  return master.dump();
}

// An assets root of its own whose "GameMaster" is `text`.
class GrownAssets {
 public:
  explicit GrownAssets(const std::string& text)
      : previous_(assets::AssetsRoot()),
        root_(std::filesystem::temp_directory_path() / ("lexiquor-master-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "master");
    std::ofstream(root_ / "master" / "game_master.json", std::ios::binary) << text;
    std::ofstream(root_ / "catalog.json") << R"({"GameMaster": "master/game_master.json"})";
    base::ResetGlobals();
    assets::SetAssetsRoot(root_);
  }
  GrownAssets(const GrownAssets&) = delete;
  GrownAssets& operator=(const GrownAssets&) = delete;
  ~GrownAssets() {
    base::ResetGlobals();
    assets::SetAssetsRoot(previous_);
    std::filesystem::remove_all(root_);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

// A load of the master data, from the request to the frame that swaps it in, on the game's
// loop, against parsing the same bytes with the JSON library alone just before it
// (x_json_parse: the ratio of their totals); longest_frame_ms: the longest main-thread processor time
// of the request and of any frame until the swap.
void BM_LoadMasterDataUntilSwappedIn(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string text = MasterDataWithRows(rows);
  const GrownAssets assets(text);
  auto service = std::make_shared<MasterDataService>();
  double loads = 0;
  double parses = 0;
  double longest = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(Json::parse(text));
    parses += MillisecondsSince(start);

    bool swapped = false;
    start = Clock::now();
    double step = ThreadMilliseconds();
    service->MasterDataReload([&] { swapped = true; });
    longest = std::max(longest, ThreadMilliseconds() - step);
    while (!swapped) {
      step = ThreadMilliseconds();
      engine::Engine::StepFrame(engine::Engine::kFixedStep);
      longest = std::max(longest, ThreadMilliseconds() - step);
    }
    const double ms = MillisecondsSince(start);
    loads += ms;
    state.SetIterationTime(ms / 1000);
    if (!service->MasterData || service->MasterData->QuestionList.size() != static_cast<std::size_t>(rows / 2)) {
      state.SkipWithError("the grown master data did not load");
      return;
    }
  }
  state.counters["rows"] = rows;
  state.counters["json_parse_ms"] = parses / static_cast<double>(state.iterations());
  state.counters["x_json_parse"] = loads / parses;
  state.counters["longest_frame_ms"] = longest;
  state.counters["budget_ms"] = 1.0;
}
BENCHMARK(BM_LoadMasterDataUntilSwappedIn)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
