/*
 * Checks when work handed to a background thread runs and when its completion is called by the
 * engine. A gate holds a piece of work until the test opens it, so the test decides which work
 * finishes first. Completions write to a journal, which shows both their order and whether they
 * ran at all.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/reset/global_reset.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"

using engine::Engine;
using ::testing::ElementsAre;

namespace {

using BackgroundWork = EngineFixture;

// Background work that blocks until released, then reports the thread it ran on.
struct Gate {
  std::atomic<bool> open = false;
  std::atomic<bool> finished = false;
  std::thread::id ranOn;  // read once the work is joined

  std::function<std::function<void()>()> Work(std::vector<std::string>& journal, std::string name) {
    // The outer function is the background part, and the one it returns is the completion. Both
    // refer to the caller's journal or to this gate, which must outlive them.
    return [this, &journal, name] {
      while (!open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ranOn = std::this_thread::get_id();
      finished = true;
      return std::function<void()>([&journal, name] { journal.push_back(name); });
    };
  }
};

TEST_F(BackgroundWork, RunsOffTheMainThreadAndCompletesInStartOrder) {
  std::vector<std::string> journal;
  Gate slow, fast;
  // The second piece of work can finish at once, yet its completion has to wait behind that of the
  // first.
  fast.open = true;
  Engine::RunInBackground(slow.Work(journal, "slow"));
  Engine::RunInBackground(fast.Work(journal, "fast"));
  Engine::Post([&] { journal.push_back("posted"); });
  EXPECT_TRUE(Engine::HasPostedWork());
  while (!fast.finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (int i = 0; i < 3; ++i) Engine::StepFrame(Engine::kFixedStep);  // the game's loop does not wait
  EXPECT_THAT(journal, ElementsAre("posted"));
  EXPECT_TRUE(Engine::HasPostedWork());
  slow.open = true;
  Engine::Step();  // a fixed step waits for work started before it
  EXPECT_THAT(journal, ElementsAre("posted", "slow", "fast"));
  EXPECT_NE(slow.ranOn, std::this_thread::get_id());
  EXPECT_FALSE(Engine::HasPostedWork());
}

TEST_F(BackgroundWork, ResetJoinsRunningWorkAndDropsItsCompletion) {
  std::vector<std::string> journal;
  Gate gate;
  Engine::RunInBackground(gate.Work(journal, "work"));
  // The gate is opened from another thread because the reset blocks this one until the work has
  // ended.
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.open = true;
  });
  base::ResetGlobals();
  opener.join();
  EXPECT_TRUE(gate.finished);  // before the reset returned
  // Gives a completion that survived the reset the frames in which it would run.
  Engine::StepFrames(2);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
