/*
 * Pins down the order of the steps in one frame by having each write its name to a journal: phase
 * systems, posted work, component hooks, delayed calls, coroutines and destruction. It also checks
 * that work posted from another thread waits for a frame, and that the clock moves a sixtieth of a
 * second per frame.
 */
#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "support/engine_fixture.h"

using engine::Engine;
using engine::GameObject;
using ::testing::ElementsAre;

namespace {

class Steps : public engine::Component {
 public:
  explicit Steps(std::vector<std::string>* journal) : journal_(journal) {}
  // Waits before it writes, so being started in Start leaves no entry and the first one comes a
  // frame later.
  engine::Routine Loop() {
    for (;;) {
      co_await engine::NextFrame();
      journal_->push_back("routine");
    }
  }

 protected:
  void Start() override {
    journal_->push_back("start");
    StartCoroutine(Loop());
    // Even with no delay the call is not made on the spot: it runs after this frame's updates.
    Invoke("Delayed", 0, [this] { journal_->push_back("delayed"); });
  }
  void Update() override { journal_->push_back("update"); }
  void OnDestroy() override { journal_->push_back("destroy"); }

 private:
  std::vector<std::string>* journal_;
};

}  // namespace

using FrameOrder = EngineFixture;

TEST_F(FrameOrder, OneFrameRunsEveryStepInItsPlace) {
  std::vector<std::string> journal;
  Engine::AddSystem(engine::Phase::Input, [&] { journal.push_back("input"); });
  Engine::AddSystem(engine::Phase::Animation, [&] { journal.push_back("animation"); });
  Engine::AddSystem(engine::Phase::Drawing, [&] { journal.push_back("drawing"); });
  auto object = GameObject::Create("a");
  object->AddComponent<Steps>(&journal);
  Engine::Post([&] { journal.push_back("completion"); });
  Engine::Step();
  EXPECT_THAT(journal, ElementsAre("input", "completion", "start", "update", "delayed", "animation", "drawing"));
  journal.clear();
  engine::Destroy(object);
  Engine::Step();
  // The one-time steps are gone. The coroutine resumes between update and animation, and the
  // object is destroyed after animation but before drawing.
  EXPECT_THAT(journal, ElementsAre("input", "update", "routine", "animation", "destroy", "drawing"));
}

TEST_F(FrameOrder, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
  int ran = 0;
  // Joined before the check, so the count of 0 shows that posting alone runs nothing.
  std::thread([&] { Engine::Post([&] { ++ran; }); }).join();
  EXPECT_EQ(ran, 0);
  Engine::Step();
  EXPECT_EQ(ran, 1);
}

TEST_F(FrameOrder, ClockAdvancesWithEachFrame) {
  Engine::StepSeconds(1.0);
  EXPECT_EQ(engine::Time::FrameCount(), 60);
  EXPECT_NEAR(engine::Time::Now(), 1.0, 1e-9);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 1.0f / 60);
}
