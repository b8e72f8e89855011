#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/game_activity.h"
#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"
#include "bench_timing.h"
#include "core/services/player_data_service.h"
#include "desktop/font.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "home/scene_registry.h"
#include "platform/save/save_file.h"

namespace {

using bench_timing::Clock;
using bench_timing::MillisecondsSince;

constexpr double kFrameBudgetMs = 1000.0 / 60;

struct Start {
  double longestMs = 0;
  std::size_t listsParsed = 0;
  bool settled = false;
};

// The game's start as main() runs it, the record read in the background or on the main thread,
// stepped until the start screen is idle: the longest frame's wall time.
Start StartTheGame(const std::filesystem::path& folder, bool readInBackground) {
  base::ResetGlobals();
  base::paths::SetDataFolder(folder);
  const std::size_t parsedBefore = PlayerDataService::ListsParsed();
  if (readInBackground) platform::save::ReadInBackground();
  desktop::InstallTextMeasurer();  // the fonts the window loads before its first frame
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync("Start");
  Start start;
  for (int frame = 0; frame < 600 && !start.settled; ++frame) {
    const auto at = Clock::now();
    engine::Engine::Step();
    start.longestMs = std::max(start.longestMs, MillisecondsSince(at));
    start.settled = engine::SceneManager::ActiveSceneName() == "Start" && GameActivity().empty();
  }
  start.listsParsed = PlayerDataService::ListsParsed() - parsedBefore;
  return start;
}

// Starting with `range(0)` questions played: the longest frame beside the frame's budget and
// beside the same start with the record read on the main thread, in the same run.
void BM_StartLongestFrame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("lexiquor-start-bench-" + std::to_string(::getpid()));
  base::ResetGlobals();
  base::paths::SetDataFolder(folder);
  {
    PlayerDataService played;
    played.Main->UserName = "ベンチ";
    for (int id = 1; id <= state.range(0); ++id) played.UnlockItemList.emplace_back(id);
    played.SavePlayerData();
    platform::save::WaitForPendingWrites();
  }
  Start background, mainThread;
  for (auto _ : state) {
    background = StartTheGame(folder, true);
    state.PauseTiming();
    mainThread = StartTheGame(folder, false);
    state.ResumeTiming();
    if (!background.settled || !mainThread.settled) {
      state.SkipWithError("the start screen did not settle");
      break;
    }
  }
  state.counters["longest_frame_ms"] = background.longestMs;
  state.counters["x_frame_budget"] = background.longestMs / kFrameBudgetMs;
  state.counters["main_thread_read_ms"] = mainThread.longestMs;
  state.counters["x_main_thread_read"] = background.longestMs / mainThread.longestMs;
  state.counters["lists_parsed"] = static_cast<double>(background.listsParsed);
  base::ResetGlobals();
  base::paths::ResetDataFolder();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartLongestFrame)->Arg(1000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
