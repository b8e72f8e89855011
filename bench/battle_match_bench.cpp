/*
 * Plays one battle match through its UI and reports the frame rate against that of the idle lobby
 * and against 60 frames a second. The order of the setup matters: the data folder is switched and
 * emptied, then the player's record is saved, and only then is the first scene loaded. From there
 * UI paths tell the benchmark where the game is, and waits are counted in engine steps, not in
 * time.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"
#include "bench_boot.h"
#include "bench_timing.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/driver.h"
#include "home/scene_registry.h"
#include "platform/save/save_file.h"

namespace {

using bench_timing::Clock;
constexpr int kIdleFrames = 3000;
// 54,000 frames, or 15 minutes of play at 60 frames a second; a match still running then is
// reported as not ended.
constexpr int kMatchFrameLimit = 60 * 60 * 15;

// Asks `done` before each step and once more after the last, so a state reached on the final step
// still counts.
bool StepUntil(const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames && !done(); ++i) engine::Engine::Step();
  return done();
}

bool ToBattleLobby() {
  return bench_boot::ToHome() && bench_boot::PressThenSettle("Canvas/BattleButton", "Battle") &&
         ui::driver::IsShown("Canvas/Lobby/Wait/MatchingButton");
}

double FramesPerSecond(int frames, Clock::time_point start) {
  return frames / (bench_timing::MillisecondsSince(start) / 1000);
}

// A whole match against the AI opponent, nobody else joining and the player never answering,
// stepped as fast as the machine goes; beside it the same scene's idle lobby, in the same run.
void BM_HeadlessMatchAgainstTheAi(benchmark::State& state) {
  base::ResetGlobals();
  const auto dataFolder = std::filesystem::temp_directory_path() / "lexiquor-bench-battle";
  base::paths::SetDataFolder(dataFolder);
  std::filesystem::remove_all(dataFolder);
  engine::Random::InitState(20240101);
  bench_boot::ReturningPlayer();
  platform::save::SaveBool("BattleTutorial", true);
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync("Start");
  if (!ToBattleLobby()) {
    state.SkipWithError("the battle lobby was not reached");
  } else {
    auto start = Clock::now();
    for (int i = 0; i < kIdleFrames; ++i) engine::Engine::Step();
    const double idleFps = FramesPerSecond(kIdleFrames, start);

    int frames = 0;
    bool ended = false;
    for (auto _ : state) {
      if (!ui::driver::Press("Canvas/Lobby/Wait/MatchingButton") ||
          !StepUntil([] { return ui::driver::IsShown("PopupBattleComfirm/Panel/Ok"); }, 10) ||
          !ui::driver::Press("PopupBattleComfirm/Panel/Ok")) {
        state.SkipWithError("the match did not start");
        // SkipWithError does not leave the loop by itself.
        break;
      }
      start = Clock::now();
      for (; frames < kMatchFrameLimit && !ended; ++frames) {
        engine::Engine::Step();
        ended = ui::driver::IsShown("Canvas/Result");
      }
      const double matchFps = FramesPerSecond(frames, start);
      state.counters["match_frames"] = frames;
      state.counters["match_fps"] = matchFps;
      state.counters["idle_lobby_fps"] = idleFps;
      state.counters["x_idle"] = matchFps / idleFps;
      state.counters["x_realtime"] = matchFps / 60;
    }
    if (!ended) state.SkipWithError("the match did not end");
  }
  base::ResetGlobals();
  std::filesystem::remove_all(dataFolder);
}

// One iteration, because `frames` and `ended` are set once before the loop: a second pass would
// begin with `ended` true and step nothing.
BENCHMARK(BM_HeadlessMatchAgainstTheAi)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
