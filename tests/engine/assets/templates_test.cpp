/*
 * Tests the making of object trees from builder functions registered under an address.
 * InstantiateAsync only queues a request; the builder runs in a later engine step, and the
 * callback then receives the finished root, or an empty Ref on failure. A probe component shows
 * when Awake runs compared with the building of the tree.
 */
#include "engine/assets/templates.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "support/engine_fixture.h"

using assets::InstantiateAsync;
using assets::RegisterTemplate;

namespace {

// Records, at its Awake, whether the child built after it already exists.
class SeesItsChild : public engine::Component {
 public:
  bool awoken = false;
  bool childExisted = false;

 protected:
  void Awake() override {
    awoken = true;
    // Find sees the child only if Awake is held back until the whole tree is built.
    childExisted = static_cast<bool>(Owner()->Find("Child"));
  }
};

engine::Ref<engine::GameObject> BuildParentFirst() {
  auto root = engine::GameObject::Create("Sample");
  // The probe goes on before the child is created. If Awake ran straight away in AddComponent,
  // childExisted would stay false.
  root->AddComponent<SeesItsChild>();
  engine::GameObject::Create("Child", root);
  return root;
}

class Templates : public EngineFixture {
 protected:
  engine::Ref<engine::GameObject> InstantiateAndStep(const std::string& address, bool* completed) {
    engine::Ref<engine::GameObject> result;
    // Both captures refer to the caller's stack, so the step below must run the callback before
    // this function returns.
    InstantiateAsync(address, [&](engine::Ref<engine::GameObject> root) {
      *completed = true;
      result = root;
    });
    EXPECT_FALSE(*completed) << "the copy is made in a later frame";
    engine::Engine::Step();
    return result;
  }
};

}  // namespace

TEST_F(Templates, CopyIsARootOfTheActiveSceneWhoseHooksRunAfterTheWholeTree) {
  RegisterTemplate("TemplatesSample", BuildParentFirst);
  bool completed = false;
  auto root = InstantiateAndStep("TemplatesSample", &completed);
  ASSERT_TRUE(completed);
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->Parent());
  EXPECT_EQ(root->SceneName(), engine::SceneManager::ActiveSceneName());
  auto probe = root->GetComponent<SeesItsChild>();
  ASSERT_TRUE(probe);
  EXPECT_TRUE(probe->awoken) << "Awake has run by the time the caller gets the copy";
  EXPECT_TRUE(probe->childExisted);
}

TEST_F(Templates, EveryRequestMakesItsOwnCopy) {
  RegisterTemplate("TemplatesSample", BuildParentFirst);
  std::vector<engine::Ref<engine::GameObject>> roots;
  // Both requests are queued before the one step, which has to serve them separately and not share
  // a single copy.
  for (int i = 0; i < 2; ++i) InstantiateAsync("TemplatesSample", [&](auto root) { roots.push_back(root); });
  engine::Engine::Step();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_TRUE(roots[0] && roots[1]);
  EXPECT_FALSE(roots[0] == roots[1]);
}

TEST_F(Templates, UnknownAddressOrEmptyBuildCompletesWithNothingAndAnError) {
  // The address is known here but its builder returns an empty Ref, which counts as a failure just
  // like an unknown address.
  RegisterTemplate("TemplatesBuildsNothing", [] { return engine::Ref<engine::GameObject>(); });
  for (const char* address : {"TemplatesNeverRegistered", "TemplatesBuildsNothing", ""}) {
    base::log::Clear();
    bool completed = false;
    EXPECT_FALSE(InstantiateAndStep(address, &completed)) << address;
    EXPECT_TRUE(completed) << address;
    EXPECT_TRUE(base::log::Contains(address, base::log::Level::Error)) << address;
  }
}

TEST_F(Templates, RegistrationsSurviveAnEngineReset) {
  RegisterTemplate("TemplatesSample", BuildParentFirst);
  // Templates are not engine state, so no second registration follows the reset.
  engine::Engine::Reset();
  bool completed = false;
  auto root = InstantiateAndStep("TemplatesSample", &completed);
  EXPECT_TRUE(root);
  EXPECT_TRUE(assets::HasTemplate("TemplatesSample"));
}

TEST_F(Templates, ALaterRegistrationReplacesTheTemplate) {
  RegisterTemplate("TemplatesSample", BuildParentFirst);
  RegisterTemplate("TemplatesSample", [] { return engine::GameObject::Create("Replacement"); });
  bool completed = false;
  // The second builder makes an object of another name, which tells which of the two registrations
  // was used.
  auto root = InstantiateAndStep("TemplatesSample", &completed);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Name(), "Replacement");
}
