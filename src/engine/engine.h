#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Work that other layers plug into the frame (the UI's input, animation, drawing).
enum class Phase { Input, Animation, Drawing };

// The frame loop. A frame runs: input, completions of loads and requests, first-frame
// hooks, per-frame hooks, routines, delayed calls, animation, end-of-frame destruction,
// drawing.
class Engine {
 public:
  static constexpr double kFixedStep = 1.0 / 60.0;

  // Drops every object and scene, without running their hooks, and starts again at frame 0
  // (tests).
  static void Reset();
  // One frame of the fixed 1/60 s step. Background work started before it has finished by
  // its completions step, so a fixed step sees the same frames whatever the workers' speed.
  static void Step();
  static void StepFrames(int frames);
  // Enough fixed frames to cover `seconds`.
  static void StepSeconds(double seconds);
  // One frame that lasted `realSeconds` (the game's loop, on the real clock). It does not wait
  // for background work: a completion runs in the first frame after its work has finished.
  static void StepFrame(double realSeconds);

  // Hands `work` to the main loop: it runs in the completions step of a later frame.
  // Safe to call from any thread.
  static void Post(std::function<void()> work);
  // True while posted work waits for its frame: a scene load, an asset load, a popup being
  // made or a request's answer.
  static bool HasPostedWork();
  // Runs `work` on a worker thread. The completion it returns runs on the main loop, in the
  // completions step of a later frame; completions keep the order their work was started in.
  // Reset joins the workers still running and drops their completions.
  static void RunInBackground(std::function<std::function<void()>()> work);

  // Systems are part of the world: Reset drops them. Generation() changes at every Reset, so
  // a layer can tell that it must plug itself in again.
  static int AddSystem(Phase phase, std::function<void()> work);
  static int Generation();
  static void RemoveSystem(int id);

  // The application was paused (true) or resumed (false): every live component hears it.
  static void SetApplicationPause(bool paused);
};

namespace Time {
float DeltaTime();          // scaled length of this frame
float UnscaledDeltaTime();  // real length of this frame
double Now();               // scaled game time since start
double UnscaledNow();       // real time since start
std::int64_t FrameCount();
float TimeScale();
void SetTimeScale(float scale);
}  // namespace Time

namespace Application {
int TargetFrameRate();
void SetTargetFrameRate(int fps);
void Quit();
bool QuitRequested();
}  // namespace Application

}  // namespace engine
