/*
 * Owns the current world and drives it frame by frame: clocks first, then input systems, posted
 * work, starts, updates, routines, delayed calls, animation, destruction and drawing. Other
 * threads hand work over through a queue guarded by a mutex, and the main loop runs it. A reset
 * replaces the world and raises the generation, by which holders of older state can tell that it
 * is out of date.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <thread>

#include "base/reset/global_reset.h"
#include "base/time/wall_clock.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;
// Never null: TheWorld dereferences it unchecked, and a reset swaps in a new world directly.
std::unique_ptr<World> g_world = std::make_unique<World>();
int g_generation = 0;

void RunSystems(Phase phase) {
  // Works on a copy, since a system may add or remove others. One added now waits for the next
  // pass, and one removed by an earlier system is skipped by the count check.
  auto systems = TheWorld().systems;
  for (auto& [id, entry] : systems)
    if (entry.first == phase && TheWorld().systems.count(id)) entry.second();
}

// Runs the queue as it stands. Background completions wait, in order, for their work; a
// fixed step (`finishBackground`) waits for that work to finish first.
void RunPosted(bool finishBackground) {
  std::vector<PostedWork> queue;
  {
    World& w = TheWorld();
    std::lock_guard lock(w.postedMutex);
    // Taking the queue out under the lock lets the work post more without deadlock; what it posts
    // runs in the next pass.
    queue.swap(w.posted);
  }
  const int generation = g_generation;
  std::vector<PostedWork> waiting;
  for (auto& entry : queue) {
    if (entry.job) {
      if (finishBackground) entry.job->Join();
      // Once one job is unfinished, later jobs wait too, even if done, so completions keep their
      // order. Plain work is not held back.
      if (!waiting.empty() || !entry.job->done.load(std::memory_order_acquire)) {
        waiting.push_back(std::move(entry));
        continue;
      }
      entry.job->Join();
      entry.work = std::move(entry.job->completion);
    }
    if (entry.work) entry.work();
  }
  // If the work reset the engine, the waiting jobs belong to the old world and are dropped; their
  // destructors join the workers.
  if (waiting.empty() || generation != g_generation) return;
  World& w = TheWorld();
  std::lock_guard lock(w.postedMutex);
  // Put back at the front, ahead of anything posted meanwhile.
  w.posted.insert(w.posted.begin(), std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end()));
}

void JoinBackgroundWork() {
  std::vector<std::shared_ptr<BackgroundJob>> jobs;
  {
    World& w = TheWorld();
    std::lock_guard lock(w.postedMutex);
    for (auto& entry : w.posted)
      if (entry.job) jobs.push_back(entry.job);
  }
  // Joined after the lock is released, because a worker that posts work needs the same mutex to
  // finish.
  for (auto& job : jobs) job->Join();
}

void RunFrame(double realSeconds, bool finishBackground) {
  World& w = TheWorld();
  ++w.frameCount;
  w.unscaledDeltaTime = static_cast<float>(realSeconds);
  // At time scale 0.5, a real frame of 0.02 seconds moves game time by 0.01, while the unscaled
  // clock moves by the full 0.02.
  w.deltaTime = static_cast<float>(realSeconds * w.timeScale);
  w.unscaledTime += realSeconds;
  w.time += realSeconds * w.timeScale;
  base::WallClock::Advance(realSeconds);

  RunSystems(Phase::Input);
  RunPosted(finishBackground);
  Lifecycle::RunStarts();
  Lifecycle::RunUpdates();
  RunRoutines();
  RunDelayedCalls();
  RunSystems(Phase::Animation);
  Lifecycle::DestroyPending();
  RunSystems(Phase::Drawing);
}

}  // namespace

World& TheWorld() { return *g_world; }

void Engine::Reset() {
  // Routines go first, then the objects, all while the old world is still in place for the code
  // that discards them.
  TheWorld().routines.clear();
  for (auto& scene : SceneManager::LoadedScenes())
    for (auto& root : scene->RootObjects())
      if (auto r = root.Weak().lock()) Lifecycle::Discard(*r);
  g_world = std::make_unique<World>();
  ++g_generation;
}

int Engine::Generation() { return g_generation; }

void Engine::Step() { RunFrame(kFixedStep, true); }

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepSeconds(double seconds) {
  // Rounds up to whole steps: a ratio of 3.5 gives 4 frames. The slack keeps a ratio of 3.0000001,
  // a rounding error, from giving 4 as well.
  StepFrames(static_cast<int>(std::ceil(seconds / kFixedStep - kTimeEpsilon)));
}

void Engine::StepFrame(double realSeconds) { RunFrame(realSeconds, false); }

void Engine::Post(std::function<void()> work) {
  World& w = TheWorld();
  std::lock_guard lock(w.postedMutex);
  w.posted.push_back({std::move(work), nullptr});
}

void Engine::RunInBackground(std::function<std::function<void()>()> work) {
  auto job = std::make_shared<BackgroundJob>();
  // The worker gets a plain pointer. A shared one could make the worker the last owner, and the
  // job's destructor would then have the thread join itself.
  job->worker = std::thread([job = job.get(), work = std::move(work)] {
    job->completion = work();
    // Release pairs with the acquire in RunPosted, so the completion is fully visible once `done`
    // reads true.
    job->done.store(true, std::memory_order_release);
  });
  World& w = TheWorld();
  std::lock_guard lock(w.postedMutex);
  w.posted.push_back({nullptr, std::move(job)});
}

bool Engine::HasPostedWork() {
  World& w = TheWorld();
  std::lock_guard lock(w.postedMutex);
  return !w.posted.empty();
}

int Engine::AddSystem(Phase phase, std::function<void()> work) {
  World& w = TheWorld();
  const int id = w.nextSystemId++;
  w.systems[id] = {phase, std::move(work)};
  return id;
}

void Engine::RemoveSystem(int id) { TheWorld().systems.erase(id); }

void Engine::SetApplicationPause(bool paused) { Lifecycle::RunPause(paused); }

// Call it after each resume. It records the frame and, for timed waits, the moment to go on, on
// the game or the real clock.
void ArmWait(RoutineEntry& e) {
  if (e.routine.Done()) return;
  World& w = TheWorld();
  const Wait& wait = e.routine.CurrentWait();
  e.suspendedFrame = w.frameCount;
  if (wait.kind == Wait::Kind::GameSeconds) e.resumeAt = w.time + wait.seconds;
  if (wait.kind == Wait::Kind::RealSeconds) e.resumeAt = w.unscaledTime + wait.seconds;
}

void RunRoutines() {
  World& w = TheWorld();
  std::vector<RoutineId> ids;
  // Walks a snapshot of ids and looks each one up again, because a resumed routine may start
  // others and move the list's storage.
  for (auto& r : w.routines) ids.push_back(r->id);
  for (RoutineId id : ids) {
    auto it = std::find_if(w.routines.begin(), w.routines.end(), [&](auto& r) { return r->id == id; });
    if (it == w.routines.end()) continue;
    RoutineEntry& e = **it;
    auto owner = e.owner.lock();
    if (e.stopped || !owner || owner->IsDestroyed() || e.routine.Done()) continue;
    if (e.suspendedFrame >= w.frameCount) continue;  // suspended in this very frame
    const Wait& wait = e.routine.CurrentWait();
    bool ready = true;
    switch (wait.kind) {
      case Wait::Kind::Frame: break;
      case Wait::Kind::GameSeconds: ready = w.time + kTimeEpsilon >= e.resumeAt; break;
      case Wait::Kind::RealSeconds: ready = w.unscaledTime + kTimeEpsilon >= e.resumeAt; break;
    }
    if (!ready) continue;
    e.routine.Resume();
    ArmWait(e);
  }
  // Stopped, finished and orphaned routines are removed only here, after all have had their turn.
  std::erase_if(w.routines, [](const auto& r) {
    auto owner = r->owner.lock();
    return r->stopped || r->routine.Done() || !owner || owner->IsDestroyed();
  });
}

void RunDelayedCalls() {
  World& w = TheWorld();
  std::vector<DelayedCall> due;
  for (auto& d : w.delayed)
    if (!d.cancelled && d.dueTime <= w.time + kTimeEpsilon) {
      // Due calls are copied out and removed before any runs, so a method may schedule itself
      // again; the new call waits for the next pass.
      due.push_back(d);
      d.cancelled = true;
    }
  std::erase_if(w.delayed, [](const DelayedCall& d) { return d.cancelled; });
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    // Earliest due first, and equal times in the order of scheduling.
    return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
  });
  for (auto& d : due) {
    auto owner = d.owner.lock();
    // An earlier call in this pass may have destroyed the owner, hence the check just before the
    // call.
    if (owner && !owner->IsDestroyed()) d.method();
  }
}

namespace Time {
float DeltaTime() { return TheWorld().deltaTime; }
float UnscaledDeltaTime() { return TheWorld().unscaledDeltaTime; }
double Now() { return TheWorld().time; }
double UnscaledNow() { return TheWorld().unscaledTime; }
std::int64_t FrameCount() { return TheWorld().frameCount; }
float TimeScale() { return TheWorld().timeScale; }
// Negative scales become 0, which freezes game time while unscaled time runs on, so game time
// never goes backwards.
void SetTimeScale(float scale) { TheWorld().timeScale = std::max(0.0f, scale); }
}  // namespace Time

namespace Application {
int TargetFrameRate() { return TheWorld().targetFrameRate; }
void SetTargetFrameRate(int fps) { TheWorld().targetFrameRate = fps; }
void Quit() { TheWorld().quitRequested = true; }
bool QuitRequested() { return TheWorld().quitRequested; }
}  // namespace Application

}  // namespace engine

namespace {
const base::GlobalReset kJoinWorkers{base::ResetPhase::Workers, [] { engine::JoinBackgroundWork(); }};
const base::GlobalReset kReset{base::ResetPhase::World, [] { engine::Engine::Reset(); }};
}  // namespace
