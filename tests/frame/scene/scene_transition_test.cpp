/*
 * Runs a scene transition object through whole loads by stepping engine time, and reads its two
 * animators' trigger histories, its flags and the active scene at chosen moments. The fixture
 * registers two scenes, and Start lets a load of "First" finish so that a test begins uncovered
 * with empty histories. Each test picks its cover, loading and threshold times so that the stages
 * fall in a known order. The last test does without Start, because the first uncover is what it
 * looks at.
 */
#include "frame/scene/scene_transition.h"

#include <gmock/gmock.h>

#include "engine/scene.h"
#include "frame/scene/scene_transition_object.h"
#include "support/engine_fixture.h"

using ::testing::Contains;
using ::testing::Not;

namespace {

class Transition : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::SceneManager::Register("First", [] {});
    engine::SceneManager::Register("Next", [] { engine::GameObject::Create("NextMarker"); });
  }
  // The transition object, kept across scenes, after the first scene's load has uncovered.
  engine::Ref<SceneTransition> Start(const SceneTransition::TransitionSettings& settings) {
    auto transition = CreateSceneTransition(settings);
    engine::SceneManager::LoadSceneAsync("First");
    engine::Engine::StepSeconds(1);
    // Clearing comes after the step: the first uncover sends "Out" too, and that entry would
    // satisfy the later checks for "Out" by itself.
    transition->loadingScreenAnim->ClearTriggerHistory();
    transition->transitionAnim->ClearTriggerHistory();
    return transition;
  }
  // All three are seconds. Fields not set here, such as openOnWake, keep their defaults.
  static SceneTransition::TransitionSettings Timing(float cover, float loading, float showLoading) {
    SceneTransition::TransitionSettings s;
    s.transitionDuration = cover;
    s.loadingTime = loading;
    s.timeToShowLoadingScreen = showLoading;
    return s;
  }
};

}  // namespace

TEST_F(Transition, WaitsRealSecondsCoversShowsTheLoadingScreenAndUncovers) {
  auto transition = Start(Timing(0.5f, 1.0f, 1.0f));
  engine::Time::SetTimeScale(0);  // a paused game does not slow a transition
  EXPECT_FALSE(transition->IsTransitioning());
  transition->LoadScene("Next");
  EXPECT_TRUE(transition->open);
  EXPECT_TRUE(transition->IsTransitioning());
  EXPECT_TRUE(transition->imageTransition->raycastTarget) << "input is blocked while covered";
  EXPECT_THAT(transition->transitionAnim->TriggerHistory(), Contains("In"));

  // At about 1.02 s the 1.0 s threshold for the loading screen has passed, but cover plus loading
  // time, 0.5 + 1.0 = 1.5 s, has not, so "First" is still active. The next 0.5 s lead past 1.5 s.
  // The extra sixtieth keeps the check off the exact boundary.
  engine::Engine::StepSeconds(1.0 + 1.0 / 60);
  EXPECT_THAT(transition->loadingScreenAnim->TriggerHistory(), Contains("In"));
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "First");
  engine::Engine::StepSeconds(0.5);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Next");
  EXPECT_FALSE(transition->open);
  EXPECT_THAT(transition->loadingScreenAnim->TriggerHistory(), Contains("Out"));
  EXPECT_THAT(transition->transitionAnim->TriggerHistory(), Contains("Out"));
  // open turns false when the uncover begins, while the input block and IsTransitioning last until
  // it ends, another 0.5 s later.
  EXPECT_TRUE(transition->imageTransition->raycastTarget);
  EXPECT_TRUE(transition->IsTransitioning()) << "until the cover has opened";
  engine::Engine::StepSeconds(0.5 + 1.0 / 30);
  EXPECT_FALSE(transition->imageTransition->raycastTarget) << "input passes once the cover has opened";
  EXPECT_FALSE(transition->IsTransitioning());
  EXPECT_FALSE(transition->_loadcontentAnim->GetBool("IsPlay"));
}

TEST_F(Transition, QuickLoadNeverShowsTheLoadingScreenButSendsItOut) {
  // Cover and loading time end after 0.2 + 0.1 = 0.3 s, well before the 2 s threshold, so "In" is
  // never due.
  auto transition = Start(Timing(0.2f, 0.1f, 2.0f));
  transition->LoadScene("Next");
  engine::Engine::StepSeconds(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Next");
  EXPECT_THAT(transition->loadingScreenAnim->TriggerHistory(), Not(Contains("In")));
  EXPECT_THAT(transition->loadingScreenAnim->TriggerHistory(), Contains("Out"));
}

TEST_F(Transition, FailedLoadReopensTheCoverOnTheSceneStillShown) {
  auto transition = Start(Timing(0.2f, 0.1f, 0.1f));
  // The fixture registers no scene of this name, so the load fails. The uncover must still run, or
  // the block on input would stay over "First".
  transition->LoadScene("Nowhere");
  engine::Engine::StepSeconds(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "First");
  EXPECT_TRUE(base::log::Contains("Nowhere", base::log::Level::Error));
  EXPECT_FALSE(transition->open);
  EXPECT_FALSE(transition->imageTransition->raycastTarget);
  EXPECT_FALSE(transition->IsTransitioning());
  EXPECT_THAT(transition->loadingScreenAnim->TriggerHistory(), Contains("Out"));
}

TEST_F(Transition, SecondTransitionObjectRemovesItselfAndOpenOnWakeDecidesTheFirstUncover) {
  SceneTransition::TransitionSettings closed = Timing(0.2f, 0.1f, 0.1f);
  closed.openOnWake = false;
  // Both exist before the first step and share the same settings, so the checks on the cover test
  // openOnWake alone.
  auto first = CreateSceneTransition(closed);
  auto second = CreateSceneTransition(closed);
  engine::SceneManager::LoadSceneAsync("First");
  engine::Engine::StepSeconds(1);
  EXPECT_FALSE(second.Alive());
  EXPECT_EQ(SceneTransition::instance, first);
  // A full second has passed against a cover time of 0.2 s, so the block is not merely an uncover
  // still under way.
  EXPECT_TRUE(first->imageTransition->raycastTarget) << "the cover stays as the template has it";
  EXPECT_THAT(first->transitionAnim->TriggerHistory(), Not(Contains("Out")));
}
