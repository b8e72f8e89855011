/*
 * Tests the animator's clock, events and transitions. States are added with a length, a loop flag,
 * a follow-up state and timed events; time then passes either through engine frames, 60 to the
 * second, or through a direct Advance. A listener on the same object records the event names and
 * their frames, which shows order and timing. The transition tests set triggers, bools and
 * integers and then step once, because a parameter takes effect in a step and not at the moment it
 * is set.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/log/log.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"

using anim::AnimationState;
using anim::AnimationTransition;
using engine::Engine;
using engine::GameObject;

namespace {

struct Heard {
  std::string name;
  std::int64_t frame;
};

// Hears the animator's events, as a popup's "AfterCB" does.
class Listener : public engine::Component, public anim::IAnimationEventReceiver {
 public:
  std::vector<Heard> heard;
  // Runs inside the animator's event call, so a test can change the animator while it is still
  // advancing.
  std::function<void(const std::string&)> onEvent;

  void OnAnimationEvent(const std::string& name) override {
    heard.push_back({name, engine::Time::FrameCount()});
    if (onEvent) onEvent(name);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& h : heard) names.push_back(h.name);
    return names;
  }
};

// Plays a state from its Update, as screen code does.
class PlaysInUpdate : public engine::Component {
 public:
  engine::Ref<anim::Animator> animator;
  std::string state;
  // Negative until Play has been called; Update uses it to play the state once only.
  std::int64_t playedFrame = -1;

 protected:
  void Update() override {
    if (playedFrame >= 0) return;
    animator->Play(state);
    playedFrame = engine::Time::FrameCount();
  }
};

class AnimatorTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    object_ = GameObject::Create("popup");
    animator_ = object_->AddComponent<anim::Animator>();
    listener_ = object_->AddComponent<Listener>();
  }

  engine::Ref<GameObject> object_;
  engine::Ref<anim::Animator> animator_;
  engine::Ref<Listener> listener_;
};

using AnimatorEvents = AnimatorTest;
using AnimatorTransitions = AnimatorTest;

}  // namespace

TEST_F(AnimatorEvents, EndEventFiresWhenTheStateReachesItsEndInGameTimeTimesSpeed) {
  struct Case {
    float speed;
    float timeScale;
    std::int64_t frames;  // after which the end event has fired
  };
  // The frame count is 60 / (speed * timeScale): 120 for speed 0.5, and 18 for speed 1 / 0.3. In
  // that last case float rounding can leave the summed time a hair beside 1.0, yet the end must
  // still come in frame 18.
  for (const Case c : {Case{1, 1, 60}, Case{2, 1, 30}, Case{0.5f, 1, 120}, Case{1, 0.5f, 120}, Case{1 / 0.3f, 1, 18}}) {
    Engine::Reset();
    engine::Time::SetTimeScale(c.timeScale);
    auto object = GameObject::Create("popup");
    auto animator = object->AddComponent<anim::Animator>();
    auto listener = object->AddComponent<Listener>();
    animator->speed = c.speed;
    // The first state added starts playing by itself, so no Play call is needed.
    animator->AddState({"Show", 1.0, false, "", {{1.0, "AfterCB"}}});
    // One frame short of the end, where the event must not have fired yet.
    Engine::StepFrames(static_cast<int>(c.frames) - 1);
    EXPECT_TRUE(listener->heard.empty()) << "speed " << c.speed << ", time scale " << c.timeScale;
    EXPECT_TRUE(animator->IsPlaying());
    Engine::Step();
    ASSERT_EQ(listener->Names(), std::vector<std::string>{"AfterCB"}) << "speed " << c.speed;
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_DOUBLE_EQ(animator->StateTime(), 1.0) << "holds its last frame";
    Engine::StepFrames(10);
    EXPECT_EQ(listener->heard.size(), 1u) << "fires once";
  }
}

TEST_F(AnimatorEvents, StatePlayedDuringAFrameStartsMovingInTheNextFrame) {
  // Idle is added first so that Judge does not start by itself but waits for the player's Update.
  animator_->AddState({"Idle", 0, false, "", {}});
  animator_->AddState({"Judge", 0.5, false, "", {{0.25, "Half"}, {0.5, "AfterCB"}}});
  auto player = object_->AddComponent<PlaysInUpdate>();
  player->animator = animator_;
  player->state = "Judge";
  // One frame for the Update that calls Play, then 30 in which Judge moves. The events at 0.25 and
  // 0.5 seconds therefore come 15 and 30 frames after the Play call.
  Engine::StepFrames(31);
  ASSERT_EQ(listener_->heard.size(), 2u);
  EXPECT_EQ(listener_->heard[0].frame - player->playedFrame, 15);
  EXPECT_EQ(listener_->heard[1].frame - player->playedFrame, 30);
}

TEST_F(AnimatorEvents, LoopingStateFiresItsEventsAtEveryPassAndChainedStatesTakeTheRestOfTheStep) {
  animator_->AddState({"Spin", 0.5, true, "", {{0, "Start"}, {0.5, "Lap"}}});
  // 1.25 seconds hold two full passes of 0.5 and a rest of 0.25. Start fires at 0, 0.5 and 1.0 and
  // Lap at the end of each full pass; at a wrap, Lap comes before the next Start.
  animator_->Advance(1.25);
  EXPECT_EQ(listener_->Names(), (std::vector<std::string>{"Start", "Lap", "Start", "Lap", "Start"}));
  EXPECT_NEAR(animator_->StateTime(), 0.25, 1e-9);
  EXPECT_TRUE(animator_->IsPlaying());

  animator_->AddState({"In", 0.5, false, "Shown", {{0.5, "InDone"}}});
  animator_->AddState({"Shown", 1.0, false, "", {{0.1, "Visible"}}});
  animator_->Play("In");
  listener_->heard.clear();
  // In uses up 0.5 of the 0.75 seconds and hands the remaining 0.25 to Shown, which passes its
  // event at 0.1 within the same call.
  animator_->Advance(0.75);
  EXPECT_EQ(animator_->CurrentState(), "Shown");
  EXPECT_NEAR(animator_->StateTime(), 0.25, 1e-9);
  EXPECT_EQ(listener_->Names(), (std::vector<std::string>{"InDone", "Visible"}));
}

TEST_F(AnimatorEvents, ReplayRestartsTheCurrentStateAndItsEvents) {
  animator_->AddState({"Header", 0.5, false, "", {{0.5, "Done"}}});
  Engine::StepFrames(30);
  ASSERT_EQ(listener_->heard.size(), 1u);
  // The state had stopped at its end. Replay sets its time back to 0 and arms the event again, so
  // it takes another 30 frames to be heard a second time.
  animator_->Replay();
  EXPECT_EQ(animator_->StateTime(), 0);
  EXPECT_TRUE(animator_->IsPlaying());
  Engine::StepFrames(29);
  EXPECT_EQ(listener_->heard.size(), 1u);
  Engine::Step();
  EXPECT_EQ(listener_->heard.size(), 2u);
}

TEST_F(AnimatorEvents, AReceiverThatPlaysAnotherStateEndsTheOldStatesEvents) {
  animator_->AddState({"A", 1.0, false, "", {{0.5, "First"}, {0.6, "Second"}}});
  animator_->AddState({"B", 1.0, false, "", {}});
  // Switches the state from within the event call. Second, at 0.6, then belongs to a state that
  // has been left and stays silent. B gets none of the half second left over, unlike a state
  // reached by chaining.
  listener_->onEvent = [&](const std::string&) { animator_->Play("B"); };
  animator_->Advance(1.0);
  EXPECT_EQ(listener_->Names(), std::vector<std::string>{"First"});
  EXPECT_EQ(animator_->CurrentState(), "B");
  EXPECT_EQ(animator_->StateTime(), 0);
}

TEST_F(AnimatorEvents, OnlyActiveAnimatorsMoveAndOnlyLiveReceiversHear) {
  animator_->AddState({"Show", 0.5, false, "", {{0.5, "AfterCB"}}});
  object_->SetActive(false);
  // Twice the state's length, so an animator that ran while its object was inactive would already
  // have finished.
  Engine::StepFrames(60);
  EXPECT_EQ(animator_->StateTime(), 0);
  object_->SetActive(true);
  // The animator still plays to its end; only the delivery to the disabled listener is dropped.
  listener_->SetEnabled(false);
  Engine::StepFrames(30);
  EXPECT_DOUBLE_EQ(animator_->StateTime(), 0.5);
  EXPECT_TRUE(listener_->heard.empty());
}

TEST_F(AnimatorEvents, AnimatorsMoveAgainAfterTheEngineIsReset) {
  animator_->AddState({"Show", 1.0, false, "", {}});
  Engine::Step();
  Engine::Reset();
  auto animator = GameObject::Create("cover")->AddComponent<anim::Animator>();
  animator->AddState({"Close", 1.0, false, "", {}});
  Engine::StepFrames(30);
  // No advance at all would give 0, and two advances per frame would already have reached 1.0.
  EXPECT_NEAR(animator->StateTime(), 0.5, 1e-4) << "advanced once per frame";
}

TEST_F(AnimatorTransitions, TriggerMovesTheStateAndIsUsedUp) {
  animator_->AddState({"Idle", 1.0, true, "", {}});
  animator_->AddState({"In", 0.5, false, "Covered", {}});
  animator_->AddState({"Covered", 0, false, "", {}});
  animator_->AddState({"Out", 0.5, false, "", {}});
  // Without a from state the transition can be taken from any state.
  animator_->AddTransition({.to = "In", .trigger = "In"});
  animator_->AddTransition({.from = "Covered", .to = "Out", .trigger = "Out"});

  animator_->SetTrigger("Out");  // no transition from Idle takes it: it waits
  Engine::Step();
  EXPECT_EQ(animator_->CurrentState(), "Idle");
  EXPECT_TRUE(animator_->IsTriggerSet("Out"));

  animator_->SetTrigger("In");
  Engine::Step();
  EXPECT_EQ(animator_->CurrentState(), "In");
  EXPECT_FALSE(animator_->IsTriggerSet("In"));
  // In lasts 0.5 seconds, which is 30 frames. Its follow-up Covered has length 0, and the Out
  // trigger, set while Idle was playing, moves the animator on to Out within the same 30 frames.
  Engine::StepFrames(30);
  EXPECT_EQ(animator_->CurrentState(), "Out") << "the waiting trigger fires once its state is reached";
  EXPECT_FALSE(animator_->IsTriggerSet("Out"));
  // The history keeps the order in which the triggers were set, not the order in which they were
  // used: In was used first.
  EXPECT_EQ(animator_->TriggerHistory(), (std::vector<std::string>{"Out", "In"}));
  animator_->ClearTriggerHistory();
  EXPECT_TRUE(animator_->TriggerHistory().empty());

  animator_->SetTrigger("In");
  // Taken back before the next step, so the transition from any state never sees it.
  animator_->ResetTrigger("In");
  Engine::Step();
  EXPECT_EQ(animator_->CurrentState(), "Out");
}

TEST_F(AnimatorTransitions, TriggerFromAnyStateRestartsItsTarget) {
  animator_->AddState({"Pulse", 1.0, false, "", {}});
  animator_->AddTransition({.to = "Pulse", .trigger = "IsPlay"});
  Engine::StepFrames(30);
  animator_->SetTrigger("IsPlay");
  Engine::Step();
  EXPECT_EQ(animator_->CurrentState(), "Pulse");
  // Pulse was half way through. The trigger enters it anew although it is already current, and the
  // step that does so leaves its time at 0.
  EXPECT_EQ(animator_->StateTime(), 0);
}

TEST_F(AnimatorTransitions, BoolHoldsItsStateWithoutRestartingIt) {
  animator_->AddState({"Hidden", 0, false, "", {}});
  animator_->AddState({"Open", 1.0, false, "", {}});
  animator_->AddState({"Close", 1.0, false, "", {}});
  animator_->AddTransition({.to = "Open", .boolName = "IsPlay", .boolValue = true});
  animator_->AddTransition({.from = "Open", .to = "Close", .boolName = "IsPlay", .boolValue = false});

  Engine::Step();
  EXPECT_EQ(animator_->CurrentState(), "Hidden") << "an unset bool is false";
  animator_->SetBool("IsPlay", true);
  EXPECT_TRUE(animator_->GetBool("IsPlay"));
  // One frame takes the transition and the other 30 move Open to 0.5. The transition has no from
  // state, so it matches Open too; entering it again in every frame would hold the time at 0.
  Engine::StepFrames(31);
  EXPECT_EQ(animator_->CurrentState(), "Open");
  EXPECT_NEAR(animator_->StateTime(), 0.5, 1e-4) << "not re-entered while the bool stays true";
  animator_->SetBool("IsPlay", false);
  Engine::Step();
  EXPECT_EQ(animator_->CurrentState(), "Close");
}

TEST_F(AnimatorTransitions, EveryNamedConditionMustHold) {
  animator_->AddState({"Open", 0, false, "", {}});
  animator_->AddState({"FillIn", 1.0, false, "", {}});
  animator_->AddState({"FadeIn", 1.0, false, "", {}});
  // Both transitions leave Open on the same trigger and only the integer tells them apart. An
  // integer that was never set reads 0.
  animator_->AddTransition({.from = "Open", .to = "FillIn", .trigger = "In", .intName = "Method", .intValue = 0});
  animator_->AddTransition({.from = "Open", .to = "FadeIn", .trigger = "In", .intName = "Method", .intValue = 1});

  animator_->SetInteger("Method", 1);
  EXPECT_EQ(animator_->GetInteger("Method"), 1);
  Engine::Step();
  EXPECT_EQ(animator_->CurrentState(), "Open") << "the int alone does not move it";
  animator_->SetTrigger("In");
  Engine::Step();
  EXPECT_EQ(animator_->CurrentState(), "FadeIn");
}

TEST_F(AnimatorTransitions, ParametersKeepTheirValues) {
  // Parameters that were never set read false, 0 and 0.0.
  EXPECT_FALSE(animator_->GetBool("IsOpen"));
  EXPECT_EQ(animator_->GetInteger("Method"), 0);
  EXPECT_EQ(animator_->GetFloat("Blend"), 0.0f);
  animator_->SetFloat("Blend", 0.75f);
  animator_->SetBool("IsOpen", true);
  animator_->SetBool("IsOpen", false);
  EXPECT_EQ(animator_->GetFloat("Blend"), 0.75f);
  EXPECT_FALSE(animator_->GetBool("IsOpen"));
}

TEST_F(AnimatorTransitions, UnknownStatesAndConditionlessTransitionsAreRefusedWithAWarning) {
  EXPECT_EQ(animator_->CurrentState(), "");
  EXPECT_FALSE(animator_->IsPlaying());
  animator_->Advance(1.0);  // no states: nothing happens

  animator_->AddState({"Idle", 1.0, true, "", {}});
  animator_->Play("Missing");
  EXPECT_EQ(animator_->CurrentState(), "Idle");
  EXPECT_TRUE(base::log::Contains("\"Missing\"", base::log::Level::Warning));

  animator_->AddTransition({.to = "Elsewhere", .trigger = "Go"});
  EXPECT_TRUE(base::log::Contains("\"Elsewhere\"", base::log::Level::Warning));
  // The refused transition was not kept, so setting its trigger leaves Idle in place.
  animator_->SetTrigger("Go");
  Engine::Step();
  EXPECT_EQ(animator_->CurrentState(), "Idle");

  // Drops the warnings from above, so the checks below can only match what the next calls log.
  base::log::Clear();
  animator_->AddTransition({.to = "Idle"});
  EXPECT_TRUE(base::log::Contains("no condition", base::log::Level::Warning));
  animator_->AddState({"Bad", -1, false, "", {}});
  EXPECT_TRUE(base::log::Contains("invalid length", base::log::Level::Warning));
}
