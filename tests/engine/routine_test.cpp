/*
 * Checks coroutines and delayed calls of a component by recording the number of the frame in which
 * each step ran. A routine runs up to its first wait inside StartCoroutine, and later frames
 * resume it. The waits are for the next frame, for game time or for real time. Routines and
 * delayed calls can be cancelled one by one, and they also end with the component that owns them.
 */
#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "support/engine_fixture.h"

using engine::Engine;
using engine::GameObject;

namespace {

class Host : public engine::Component {
 public:
  std::vector<std::int64_t> stepFrames;

  // Writes steps + 1 entries, one before each wait and one after the last: with 2 steps, started
  // in frame 1, it records 1, 2 and 3.
  engine::Routine EveryFrame(int steps) {
    for (int i = 0; i < steps; ++i) {
      stepFrames.push_back(engine::Time::FrameCount());
      co_await engine::NextFrame();
    }
    stepFrames.push_back(engine::Time::FrameCount());
  }
  engine::Routine AfterGameSeconds(double s) {
    co_await engine::Seconds(s);
    stepFrames.push_back(engine::Time::FrameCount());
  }
  engine::Routine AfterRealSeconds(double s) {
    co_await engine::RealSeconds(s);
    stepFrames.push_back(engine::Time::FrameCount());
  }
};

}  // namespace

using Routines = EngineFixture;

TEST_F(Routines, FirstStepRunsInsideStartThenOneStepPerFrame) {
  auto host = GameObject::Create("host")->AddComponent<Host>();
  Engine::Step();  // frame 1
  host->StartCoroutine(host->EveryFrame(2));
  EXPECT_EQ(host->stepFrames, (std::vector<std::int64_t>{1}));
  // One frame more than the routine needs, to show that a finished routine is not resumed.
  Engine::StepFrames(3);
  EXPECT_EQ(host->stepFrames, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(Routines, GameSecondsFollowTimeScaleAndRealSecondsDoNot) {
  auto host = GameObject::Create("host")->AddComponent<Host>();
  // At half speed one game second takes 120 frames, while one real second still takes 60.
  engine::Time::SetTimeScale(0.5f);
  host->StartCoroutine(host->AfterGameSeconds(1.0));
  auto real = GameObject::Create("real")->AddComponent<Host>();
  real->StartCoroutine(real->AfterRealSeconds(1.0));
  Engine::StepFrames(59);
  EXPECT_TRUE(real->stepFrames.empty());
  Engine::Step();
  EXPECT_EQ(real->stepFrames, (std::vector<std::int64_t>{60}));
  Engine::StepFrames(59);
  EXPECT_TRUE(host->stepFrames.empty());
  Engine::Step();
  EXPECT_EQ(host->stepFrames, (std::vector<std::int64_t>{120}));
}

TEST_F(Routines, StoppedByHandleAndEndedWithTheirOwner) {
  auto stopped = GameObject::Create("a")->AddComponent<Host>();
  auto id = stopped->StartCoroutine(stopped->EveryFrame(10));
  auto owner = GameObject::Create("b");
  auto destroyed = owner->AddComponent<Host>();
  destroyed->StartCoroutine(destroyed->EveryFrame(10));
  auto hidden = GameObject::Create("c")->AddComponent<Host>();
  hidden->StartCoroutine(hidden->EveryFrame(10));

  // The routines now have two entries each, one from StartCoroutine and one from this frame. The
  // stopped and the hidden host must stay at two.
  Engine::Step();
  stopped->StopCoroutine(id);
  engine::Destroy(owner);
  // Deactivating the owner takes effect on the routine at once, before the next frame.
  hidden->Owner()->SetActive(false);
  Engine::StepFrames(3);
  EXPECT_EQ(stopped->stepFrames.size(), 2u);
  EXPECT_EQ(hidden->stepFrames.size(), 2u);
  EXPECT_FALSE(destroyed.Alive());
}

namespace {
class Invoker : public engine::Component {
 public:
  std::vector<std::int64_t> calls;
  void Schedule(double s) {
    Invoke("Later", s, [this] { calls.push_back(engine::Time::FrameCount()); });
  }
};
}  // namespace

TEST_F(Routines, DelayedCallsRunOnceAfterGameTimeAndCancelWithTheirComponent) {
  auto object = GameObject::Create("a");
  auto invoker = object->AddComponent<Invoker>();
  invoker->Schedule(0.2);
  EXPECT_TRUE(invoker->IsInvoking("Later"));
  // 0.2 s is 12 frames, so nothing has run after 11. The two steps below pass the 12th and one
  // more, which shows that the call is not repeated.
  Engine::StepFrames(11);
  EXPECT_TRUE(invoker->calls.empty());
  Engine::StepFrames(2);
  EXPECT_EQ(invoker->calls, (std::vector<std::int64_t>{12}));
  EXPECT_FALSE(invoker->IsInvoking("Later"));

  invoker->Schedule(0.1);
  invoker->CancelInvoke("Later");
  auto doomed = GameObject::Create("b")->AddComponent<Invoker>();
  // The count is shared with the test because the component, and its own list with it, is gone by
  // the time of the check.
  auto doomedCalls = std::make_shared<int>(0);
  doomed->Invoke("Later", 0.1, [doomedCalls] { ++*doomedCalls; });
  engine::Destroy(doomed->Owner());
  // 0.1 s is 6 frames, so either call would have run long before the 20th if it were still
  // pending.
  Engine::StepFrames(20);
  EXPECT_EQ(invoker->calls.size(), 1u);
  EXPECT_EQ(*doomedCalls, 0);
}
