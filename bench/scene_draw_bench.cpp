#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/paths/data_folder.h"
#include "base/reset/global_reset.h"
#include "bench_boot.h"
#include "bench_timing.h"
#include "desktop/font.h"
#include "desktop/renderer.h"
#include "desktop/sdl_handles.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/driver.h"
#include "home/scene_registry.h"
#include "platform/save/save_file.h"
#include "player/player_core.h"

namespace {

using bench_boot::PressThenSettle;
using bench_boot::ReturningPlayer;
using bench_boot::SettleIn;
using bench_boot::ToHome;
using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;
constexpr int kFloorFrames = 40;

// Milliseconds per frame of the least a software frame costs: clearing a 1080 x 1920 surface,
// copying one full-screen texture onto it and presenting.
double FloorMs() {
  desktop::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
  desktop::RendererPtr target(SDL_CreateSoftwareRenderer(surface.get()));
  desktop::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(picture.get(), nullptr, 0xFF5080C0);
  desktop::TexturePtr texture(SDL_CreateTextureFromSurface(target.get(), picture.get()));
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  const auto start = Clock::now();
  for (int i = 0; i < kFloorFrames; ++i) {
    SDL_RenderClear(target.get());
    SDL_RenderCopy(target.get(), texture.get(), nullptr, nullptr);
    SDL_RenderPresent(target.get());
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFloorFrames;
}

bool ToLevelList() { return ToHome() && PressThenSettle("Canvas/ExercisesButton", "Exercises"); }
bool ToPracticeQuestion() {
  if (!ToLevelList() || !ui::driver::Press("Canvas/LevelList/Scroll/Content/Level100")) return false;
  engine::Engine::Step();
  if (!ui::driver::Press("Canvas/QuestionList/Questions/Content/Exercise1")) return false;
  engine::Engine::StepSeconds(1.0);
  return ui::driver::IsShown("Canvas/Question");
}
bool ToExamList() { return ToHome() && PressThenSettle("Canvas/ExamButton", "Exam"); }
// Steps until the object at `path` shows, at most `seconds`.
bool StepUntilShown(const std::string& path, double seconds) {
  for (int frame = 0; frame < seconds * 60 && !ui::driver::IsShown(path); ++frame) engine::Engine::Step();
  return ui::driver::IsShown(path);
}

bool ToExamQuestion() {
  if (!ToHome()) return false;
  PlayerCore::Instance()->ExamChallengeLevel = 1;  // the exam scene opens with exam 1 offered
  if (!PressThenSettle("Canvas/ExamButton", "Exam")) return false;
  if (!StepUntilShown("PopupExamComfirm/Panel/Ok", 2) || !ui::driver::Press("PopupExamComfirm/Panel/Ok")) return false;
  if (!StepUntilShown("Canvas/Question/Choices/Choice1", 5)) return false;
  engine::Engine::StepSeconds(1.0);
  return ui::driver::IsShown("Canvas/Question/Choices/Choice1");
}

// A battle question against the AI opponent, the clock running.
bool ToBattleQuestion() {
  platform::save::SaveBool("BattleTutorial", true);
  if (!ToHome() || !PressThenSettle("Canvas/BattleButton", "Battle")) return false;
  if (!ui::driver::Press("Canvas/Lobby/Wait/MatchingButton")) return false;
  if (!StepUntilShown("PopupBattleComfirm/Panel/Ok", 2) || !ui::driver::Press("PopupBattleComfirm/Panel/Ok"))
    return false;
  if (!StepUntilShown("Canvas/Question/AnswerButton", 20)) return false;
  engine::Engine::StepSeconds(0.5);
  return ui::driver::IsShown("Canvas/Question/AnswerButton");
}

// How a benchmark draws one frame of the screen reached, on a software target of 1080 x 1920;
// false stops it.
using DrawOnce = std::function<bool(desktop::Renderer&, SDL_Renderer*)>;

bool FullRedraw(desktop::Renderer& renderer, SDL_Renderer* target) {
  renderer.DrawFrame(desktop::Viewport::Fit(1080, 1920));
  SDL_RenderPresent(target);
  return true;
}

// A frame of the window's loop while nothing changes: nothing is drawn or presented.
bool IdleFrame(desktop::Renderer& renderer, SDL_Renderer*) {
  return !renderer.DrawFrameIfChanged(desktop::Viewport::Fit(1080, 1920));
}

// Times frames drawn by `draw` of the screen `reach` walks the booted game to, beside the
// software floor measured in the same run.
void TimeScene(benchmark::State& state, const std::function<bool()>& reach, const DrawOnce& draw = FullRedraw) {
  base::ResetGlobals();  // each run boots afresh, as a second boot in one process does
  const auto dataFolder = std::filesystem::temp_directory_path() / "lexiquor-bench-scenes";
  base::paths::SetDataFolder(dataFolder);
  std::filesystem::remove_all(dataFolder);
  engine::Random::InitState(20240101);
  ReturningPlayer();
  desktop::InstallTextMeasurer();
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync("Start");
  desktop::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
  desktop::RendererPtr target(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
  if (!reach()) {
    state.SkipWithError("the screen was not reached");
  } else if (!target) {
    state.SkipWithError(SDL_GetError());
  } else {
    desktop::Renderer renderer(target.get(), surface.get());
    FullRedraw(renderer, target.get());  // paints the texts
    const double floorMs = FloorMs();
    bool drawn = true;
    const auto start = Clock::now();
    for (auto _ : state) drawn = drawn && draw(renderer, target.get());
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    if (!drawn) state.SkipWithError("the frame was not drawn as meant");
    state.counters["floor_ms"] = floorMs;
    state.counters["x_floor"] = ms / floorMs;
    state.counters["frame_pct"] = 100 * ms / kFrameMs;
  }
  base::ResetGlobals();
  std::filesystem::remove_all(dataFolder);
}

// Frames of the home with the treasure ready, its glow turning every frame, drawn only where
// they change; beside the same frames drawn whole in the same run. Only the drawing is timed,
// on the thread's own clock; the engine steps between frames.
void BM_DrawHomeGlowTurning(benchmark::State& state) {
  base::ResetGlobals();
  const auto dataFolder = std::filesystem::temp_directory_path() / "lexiquor-bench-glow";
  base::paths::SetDataFolder(dataFolder);
  std::filesystem::remove_all(dataFolder);
  engine::Random::InitState(20240101);
  ReturningPlayer();
  desktop::InstallTextMeasurer();
  RegisterGameScenes();
  engine::SceneManager::LoadSceneAsync("Start");
  desktop::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
  desktop::RendererPtr target(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
  if (!ToHome() || !ui::driver::IsShown("Canvas/Treasure/Glow")) {
    state.SkipWithError("the home with the treasure ready was not reached");
  } else if (!target) {
    state.SkipWithError(SDL_GetError());
  } else {
    const desktop::Viewport view = desktop::Viewport::Fit(1080, 1920);
    desktop::Renderer renderer(target.get(), surface.get());
    FullRedraw(renderer, target.get());  // paints the texts
    // Times `frames` frames drawn by `draw`, or every iteration of the state without them.
    auto timeFrames = [&](const std::function<bool()>& draw, int frames) {
      double ms = 0;
      bool drawn = true;
      auto frame = [&] {
        engine::Engine::Step();
        const double start = bench_timing::ThreadMilliseconds();
        drawn = draw() && drawn;
        SDL_RenderPresent(target.get());
        const double spent = bench_timing::ThreadMilliseconds() - start;
        ms += spent;
        return spent;
      };
      if (frames > 0)
        for (int i = 0; i < frames; ++i) frame();
      else
        for (auto _ : state) state.SetIterationTime(frame() / 1000);
      return drawn ? ms / (frames > 0 ? frames : static_cast<double>(state.iterations())) : -1;
    };
    constexpr int kWholeFrames = 60;
    const double wholeMs = timeFrames(
        [&] {
          renderer.DrawFrame(view);
          return true;
        },
        kWholeFrames);
    const double changesMs = timeFrames([&] { return renderer.DrawFrameIfChanged(view); }, 0);
    if (changesMs < 0) state.SkipWithError("a frame with the glow turning was not drawn");
    state.counters["full_redraw_ms"] = wholeMs;
    state.counters["frame_ms"] = changesMs;
    state.counters["x_full_redraw"] = changesMs / wholeMs;
    state.counters["frame_pct"] = 100 * changesMs / kFrameMs;
  }
  base::ResetGlobals();
  std::filesystem::remove_all(dataFolder);
}

void BM_DrawStart(benchmark::State& state) {
  TimeScene(state, [] { return SettleIn("Start"); });
}
void BM_DrawHome(benchmark::State& state) { TimeScene(state, ToHome); }
void BM_DrawPracticeLevelList(benchmark::State& state) { TimeScene(state, ToLevelList); }
void BM_DrawPracticeQuestion(benchmark::State& state) { TimeScene(state, ToPracticeQuestion); }
void BM_DrawExamList(benchmark::State& state) { TimeScene(state, ToExamList); }
void BM_DrawExamQuestion(benchmark::State& state) { TimeScene(state, ToExamQuestion); }
void BM_DrawBattleQuestion(benchmark::State& state) { TimeScene(state, ToBattleQuestion); }
void BM_IdleFramePracticeLevelList(benchmark::State& state) { TimeScene(state, ToLevelList, IdleFrame); }

BENCHMARK(BM_DrawStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawHome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPracticeLevelList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPracticeQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawExamList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawExamQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBattleQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleFramePracticeLevelList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawHomeGlowTurning)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
