/*
 * Checks how PersistentSingleton settles which instance counts: the first to wake registers and
 * stays across scene changes, and a later one removes either its whole object or only its
 * component, depending on the Awake in use. Instance only looks up; without a live instance it
 * returns a reference that is not alive. The tests step the engine before they ask what is left,
 * so that removals have taken place.
 */
#include "core/root/persistent_singleton.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "support/engine_fixture.h"

using engine::GameObject;

namespace {

// Keeps the first instance; a later duplicate loses its whole object.
class WholeObjectSingleton : public PersistentSingleton<WholeObjectSingleton> {};

// Keeps the first instance; a later duplicate loses only this component.
class ComponentSingleton : public PersistentSingleton<ComponentSingleton> {
 protected:
  // Replaces the base Awake, which would remove a duplicate's whole object.
  void Awake() override { KeepFirstComponent(); }
};

// Sits beside a duplicate to show whether the rest of its object survives.
class Companion : public engine::Component {};

}  // namespace

using Singletons = EngineFixture;

TEST_F(Singletons, InstanceNeverCreatesAndFindsOneCreatedLater) {
  EXPECT_FALSE(WholeObjectSingleton::Instance().Alive());
  auto object = GameObject::Create("header");
  object->SetActive(false);  // held back so it cannot register itself
  auto first = object->AddComponent<WholeObjectSingleton>();
  // The component exists by now, but on an inactive object it has not woken, and the lookup passes
  // over it.
  EXPECT_FALSE(WholeObjectSingleton::Instance().Alive());
  object->SetActive(true);
  EXPECT_EQ(WholeObjectSingleton::Instance(), first);
}

TEST_F(Singletons, LaterDuplicateLosesItsWholeObjectAndTheFirstStaysAcrossScenes) {
  engine::SceneManager::Register("Next", [] {});
  auto first = GameObject::Create("first")->AddComponent<WholeObjectSingleton>();
  auto duplicateObject = GameObject::Create("second");
  duplicateObject->AddComponent<Companion>();
  duplicateObject->AddComponent<WholeObjectSingleton>();
  engine::SceneManager::LoadSceneAsync("Next");
  engine::Engine::Step();
  EXPECT_FALSE(duplicateObject.Alive());
  EXPECT_TRUE(first.Alive());
  EXPECT_EQ(WholeObjectSingleton::Instance(), first);
}

TEST_F(Singletons, LaterDuplicateLosesOnlyItsComponent) {
  auto first = GameObject::Create("first")->AddComponent<ComponentSingleton>();
  auto secondObject = GameObject::Create("second");
  auto companion = secondObject->AddComponent<Companion>();
  auto duplicate = secondObject->AddComponent<ComponentSingleton>();
  engine::Engine::Step();
  EXPECT_FALSE(duplicate.Alive());
  EXPECT_TRUE(secondObject.Alive());
  EXPECT_TRUE(companion.Alive());
  EXPECT_EQ(ComponentSingleton::Instance(), first);
  EXPECT_EQ(first->Owner()->SceneName(), "DontDestroyOnLoad");
}

TEST_F(Singletons, DestroyedInstanceCountsAsAbsent) {
  auto first = GameObject::Create("first")->AddComponent<ComponentSingleton>();
  engine::Destroy(first->Owner());
  engine::Engine::Step();
  EXPECT_FALSE(ComponentSingleton::Instance().Alive());
  // The dead first instance must not make this one a duplicate, or it would be removed too.
  auto next = GameObject::Create("next")->AddComponent<ComponentSingleton>();
  EXPECT_EQ(ComponentSingleton::Instance(), next);
}
