/*
 * Checks scene loading and the search for components by type. A scene is registered as a name and
 * a function that builds its objects. A load is only a request at first: the next frame removes
 * the old scene, runs the function and marks the load as done.
 */
#include "engine/scene.h"

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "support/engine_fixture.h"
#include "support/recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::SceneManager::LoadSceneAsync;
using ::testing::ElementsAre;

namespace {
class Marker : public engine::Component {};
}  // namespace

using Scenes = EngineFixture;

TEST_F(Scenes, SingleLoadReplacesTheSceneAndKeepsPersistentObjects) {
  std::vector<std::string> journal;
  // The function runs later, inside a step, and writes to the journal by reference, so the journal
  // must live until then.
  engine::SceneManager::Register("One", [&] { GameObject::Create("old")->AddComponent<Recorder>(&journal, "old"); });
  engine::SceneManager::Register("Two", [&] { GameObject::Create("new")->AddComponent<Recorder>(&journal, "new"); });
  std::vector<std::string> loaded;
  engine::SceneManager::AddSceneLoadedListener([&](const std::string& name) { loaded.push_back(name); });

  auto first = LoadSceneAsync("One");
  EXPECT_FALSE(first->isDone);
  Engine::Step();
  EXPECT_TRUE(first->isDone);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "One");
  auto keeper = GameObject::Create("keeper");
  keeper->AddComponent<Marker>();
  // Moves the object to a scene of its own, out of reach of the load that replaces One.
  engine::DontDestroyOnLoad(keeper);

  journal.clear();
  LoadSceneAsync("Two");
  Engine::Step();
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Two");
  EXPECT_THAT(loaded, ElementsAre("One", "Two"));
  // The old objects are gone before the new ones awake, and the new ones get Start and Update in
  // the same frame.
  EXPECT_THAT(journal,
              ElementsAre("old:OnDisable", "old:OnDestroy", "new:Awake", "new:OnEnable", "new:Start", "new:Update"));
  EXPECT_TRUE(keeper.Alive());
  EXPECT_EQ(keeper->SceneName(), "DontDestroyOnLoad");
  EXPECT_TRUE(engine::FindObjectOfType<Marker>().Alive());
}

TEST_F(Scenes, UnknownSceneFailsInALaterFrameWithAnError) {
  auto load = LoadSceneAsync("Nowhere");
  Engine::Step();
  // A failed load is done as well, so isDone alone does not mean that the scene is there.
  EXPECT_TRUE(load->isDone);
  EXPECT_TRUE(load->failed);
  EXPECT_TRUE(base::log::Contains("Nowhere", base::log::Level::Error));
}

TEST_F(Scenes, FindObjectOfTypeSkipsInactiveAndDisabledComponents) {
  EXPECT_FALSE(engine::FindObjectOfType<Marker>().Alive());
  auto hidden = GameObject::Create("hidden");
  hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  auto disabled = GameObject::Create("disabled")->AddComponent<Marker>();
  // Here the component itself is off on an active object; above, its object is inactive. Neither
  // may be found.
  disabled->SetEnabled(false);
  EXPECT_FALSE(engine::FindObjectOfType<Marker>().Alive());
  auto shown = GameObject::Create("shown")->AddComponent<Marker>();
  EXPECT_EQ(engine::FindObjectOfType<Marker>(), shown);
}
