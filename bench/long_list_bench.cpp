#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"
#include "bench_boot.h"
#include "bench_timing.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "desktop/font.h"
#include "desktop/renderer.h"
#include "desktop/sdl_handles.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/driver.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "home/scene_registry.h"

namespace {

using bench_timing::ThreadMilliseconds;

constexpr int kBaselineLevels = 100;
constexpr double kFrameBudgetMs = 1000.0 / 60;

std::filesystem::path DataFolder() { return std::filesystem::temp_directory_path() / "lexiquor-bench-long-list"; }

// The booted game at Home with the master data grown (or cut) in memory to `levels` levels:
// the shipped questions repeated under fresh ids.
bool BootWithLevels(int levels) {
  base::ResetGlobals();
  base::paths::SetDataFolder(DataFolder());
  std::filesystem::remove_all(DataFolder());
  engine::Random::InitState(20240101);
  bench_boot::ReturningPlayer();
  desktop::InstallTextMeasurer();
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync("Start");
  if (!bench_boot::ToHome()) return false;
  SVC::MasterData()->LoadMasterDataAsyncIfNeeded([] {});
  engine::Engine::StepFrames(5);
  if (!SVC::MasterData()->IsInitedMasterData()) return false;
  auto grown = std::make_shared<GameMaster>(*SVC::MasterData()->MasterData);
  const auto shipped = grown->QuestionList;
  grown->QuestionList.clear();
  for (int i = 0; i < 5 * levels; ++i) {
    grown->QuestionList.push_back(shipped[static_cast<std::size_t>(i) % shipped.size()]);
    grown->QuestionList.back().Id = i + 1;
  }
  SVC::MasterData()->MasterData = grown;
  return true;
}

// From Home into the practice level list: the longest frame's main-thread milliseconds, or a
// negative number when the list was not reached.
double EnterLevelList() {
  double longest = 0;
  if (!ui::driver::Press("Canvas/ExercisesButton")) return -1;
  for (int frame = 0; frame < 600; ++frame) {
    if (engine::SceneManager::ActiveSceneName() == "Exercises" && ui::driver::IsShown("Canvas/LevelList") &&
        GameActivity().empty())
      return longest;
    const double start = ThreadMilliseconds();
    engine::Engine::Step();
    longest = std::max(longest, ThreadMilliseconds() - start);
  }
  return -1;
}

// The level list of `levels` levels on a software window of 1080 x 1920, settled and drawn once.
class LevelListScreen {
 public:
  explicit LevelListScreen(int levels)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888)),
        target_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr) {
    reached_ = target_ && BootWithLevels(levels) && EnterLevelList() >= 0;
    if (!reached_) return;
    engine::Engine::StepSeconds(1.0);
    renderer_ = std::make_unique<desktop::Renderer>(target_.get(), surface_.get());
    renderer_->DrawFrame(Viewport());
  }
  LevelListScreen(const LevelListScreen&) = delete;
  LevelListScreen& operator=(const LevelListScreen&) = delete;
  ~LevelListScreen() {
    renderer_.reset();
    base::ResetGlobals();
    std::filesystem::remove_all(DataFolder());
  }

  bool Reached() const { return reached_; }
  static desktop::Viewport Viewport() { return desktop::Viewport::Fit(1080, 1920); }
  desktop::Renderer& Renderer() { return *renderer_; }

 private:
  desktop::SurfacePtr surface_;
  desktop::RendererPtr target_;
  std::unique_ptr<desktop::Renderer> renderer_;
  bool reached_ = false;
};

// A frame of the window's loop: a step, then a draw when anything changed; its main-thread ms.
double WindowFrame(LevelListScreen& screen) {
  const double start = ThreadMilliseconds();
  engine::Engine::Step();
  screen.Renderer().DrawFrameIfChanged(LevelListScreen::Viewport());
  return ThreadMilliseconds() - start;
}

double StepOnly(LevelListScreen&) {
  const double start = ThreadMilliseconds();
  engine::Engine::Step();
  return ThreadMilliseconds() - start;
}

// 16 mouse moves down a column of the list, ending over another row each frame, and the step
// that delivers them; its main-thread ms.
double HoverFrame(LevelListScreen&) {
  static int frame = 0;
  auto list = ui::driver::Find("Canvas/LevelList/Scroll");
  const ui::Rect box = ui::RectOf(list)->CanvasBounds();
  const float x = box.x + box.width / 2;
  const float shift = 0.05f * static_cast<float>(frame++ % 8);
  const float from = box.y + box.height * (0.9f - shift), to = box.y + box.height * (0.45f - shift);
  for (int i = 1; i <= 16; ++i) {
    ui::EventSystem::PointerInput input;
    input.kind = ui::EventSystem::Kind::Move;
    input.pointerId = -1;
    input.position = {x, from + (to - from) * static_cast<float>(i) / 16};
    ui::EventSystem::Queue(input);
  }
  const double start = ThreadMilliseconds();
  engine::Engine::Step();
  return ThreadMilliseconds() - start;
}

using Frame = std::function<double(LevelListScreen&)>;

// Mean main-thread ms of `frames` frames of the list of `levels` levels; negative when the
// list was not reached.
double MeanFrameMs(int levels, const Frame& frame, int frames) {
  LevelListScreen screen(levels);
  if (!screen.Reached()) return -1;
  double total = 0;
  for (int i = 0; i < frames; ++i) total += frame(screen);
  return total / frames;
}

// Times `frame` over the level list of state.range(0) levels; x_100_levels: against the same
// frame over 100 levels, measured in the same run.
void TimeListFrame(benchmark::State& state, const Frame& frame) {
  const int levels = static_cast<int>(state.range(0));
  const double baseline = MeanFrameMs(kBaselineLevels, frame, 200);
  LevelListScreen screen(levels);
  if (baseline < 0 || !screen.Reached()) {
    state.SkipWithError("the level list was not reached");
    return;
  }
  double total = 0;
  for (auto _ : state) {
    const double ms = frame(screen);
    total += ms;
    state.SetIterationTime(ms / 1000);
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["levels"] = levels;
  state.counters["baseline_ms"] = baseline;
  state.counters["x_100_levels"] = mean / baseline;
}

// A frame of the window while nothing changes on the level list (a step, nothing drawn).
void BM_LevelListIdleFrame(benchmark::State& state) { TimeListFrame(state, WindowFrame); }
// The engine step alone over the level list.
void BM_LevelListStep(benchmark::State& state) { TimeListFrame(state, StepOnly); }
// A step delivering 16 mouse moves over the level list, each frame hovering another row.
void BM_LevelListHoverFrame(benchmark::State& state) { TimeListFrame(state, HoverFrame); }

BENCHMARK(BM_LevelListIdleFrame)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelListStep)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelListHoverFrame)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The longest frame from Home's practice button until the level list is settled;
// x_100_levels: against the longest over 100 levels in the same run; budget_ms: one frame at
// 60 frames a second.
void BM_EnterLevelListLongestFrame(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  double longest = 0, baseline = 0;
  for (auto _ : state) {
    const bool grownBoot = BootWithLevels(levels);
    const double ms = grownBoot ? EnterLevelList() : -1;
    const bool shortBoot = BootWithLevels(kBaselineLevels);
    const double base = shortBoot ? EnterLevelList() : -1;
    if (ms < 0 || base < 0) {
      state.SkipWithError("the level list was not reached");
      break;
    }
    longest = std::max(longest, ms);
    baseline = std::max(baseline, base);
    state.SetIterationTime(ms / 1000);
  }
  base::ResetGlobals();
  std::filesystem::remove_all(DataFolder());
  state.counters["levels"] = levels;
  state.counters["longest_frame_ms"] = longest;
  state.counters["budget_ms"] = kFrameBudgetMs;
  state.counters["x_100_levels"] = baseline > 0 ? longest / baseline : 0;
}
BENCHMARK(BM_EnterLevelListLongestFrame)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
