#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"
#include "bench_boot.h"
#include "bench_timing.h"
#include "desktop/font.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/driver.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "home/scene_registry.h"

namespace {

using bench_timing::ThreadMilliseconds;

// The mouse, no button held, moved `moves` times in one frame along a column of the list from
// `from` to `to`; the frame's main-thread milliseconds.
double FrameWithMoves(int moves, ui::Vec2 from, ui::Vec2 to) {
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    ui::EventSystem::PointerInput input;
    input.kind = ui::EventSystem::Kind::Move;
    input.pointerId = -1;
    input.position = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    ui::EventSystem::Queue(input);
  }
  const double start = ThreadMilliseconds();
  engine::Engine::Step();
  return ThreadMilliseconds() - start;
}

// A frame of 16 mouse moves over the practice level list, against a frame of one move to the
// same end measured in the same run (x_one_move: the ratio of their totals). Each frame ends
// over another row than the frame before, so both change what the mouse hovers.
void BM_PointerMovesOverPracticeList(benchmark::State& state) {
  const int moves = static_cast<int>(state.range(0));
  base::ResetGlobals();
  const auto dataFolder = std::filesystem::temp_directory_path() / "lexiquor-bench-pointer";
  base::paths::SetDataFolder(dataFolder);
  std::filesystem::remove_all(dataFolder);
  engine::Random::InitState(20240101);
  bench_boot::ReturningPlayer();
  desktop::InstallTextMeasurer();
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync("Start");
  const bool reached = bench_boot::ToHome() && bench_boot::PressThenSettle("Canvas/ExercisesButton", "Exercises");
  auto list = reached ? ui::driver::Find("Canvas/LevelList/Scroll") : engine::Ref<engine::GameObject>();
  if (!list) {
    state.SkipWithError("the practice list was not reached");
  } else {
    const ui::Rect box = ui::RectOf(list)->CanvasBounds();
    const float x = box.x + box.width / 2;
    auto rowAt = [&](float share) { return ui::Vec2{x, box.y + box.height * share}; };
    double many = 0;
    double one = 0;
    int frame = 0;
    for (auto _ : state) {
      // Between a point in the upper half and one in the lower, a little lower each frame.
      const float shift = 0.05f * static_cast<float>(frame++ % 8);
      const ui::Vec2 upper = rowAt(0.9f - shift);
      const ui::Vec2 lower = rowAt(0.45f - shift);
      one += FrameWithMoves(1, lower, upper);
      const double ms = FrameWithMoves(moves, upper, lower);
      many += ms;
      state.SetIterationTime(ms / 1000);
    }
    state.counters["moves"] = moves;
    state.counters["one_move_ms"] = one / static_cast<double>(state.iterations());
    state.counters["x_one_move"] = many / one;
  }
  base::ResetGlobals();
  std::filesystem::remove_all(dataFolder);
}
BENCHMARK(BM_PointerMovesOverPracticeList)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
