/*
 * Keeps the scene registry and carries out scene loads in two parts. A load request only makes a
 * SceneLoad record and posts the work, so the caller holds the record before anything is
 * destroyed. The posted part looks up the builder, tears down the active scene, builds the new one
 * and tells the listeners, all against the shared World.
 */
#include "base/log/log.h"
#include "engine/awake_batch.h"
#include "engine/world.h"

namespace engine {

std::vector<Ref<GameObject>> Scene::RootObjects() const {
  std::vector<Ref<GameObject>> out;
  for (const auto& r : roots_)
    if (!r->IsDestroyed()) out.emplace_back(r);
  return out;
}

namespace SceneManager {

void Register(const std::string& name, Builder build) { TheWorld().builders[name] = std::move(build); }

bool IsRegistered(const std::string& name) { return TheWorld().builders.count(name) > 0; }

std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneName = name;
  Engine::Post([load] { CompleteSceneLoad(load); });
  return load;
}

std::string ActiveSceneName() { return TheWorld().activeScene->Name(); }

int AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  World& w = TheWorld();
  const int id = w.nextListenerId++;
  w.sceneLoadedListeners[id] = std::move(listener);
  return id;
}

void RemoveSceneLoadedListener(int id) { TheWorld().sceneLoadedListeners.erase(id); }

std::vector<std::shared_ptr<Scene>> LoadedScenes() {
  World& w = TheWorld();
  return {w.activeScene, w.persistentScene};
}

}  // namespace SceneManager

void CompleteSceneLoad(const std::shared_ptr<SceneLoad>& load) {
  World& w = TheWorld();
  // The name is looked up before the teardown, so an unregistered name leaves the active scene as
  // it was.
  auto builder = w.builders.find(load->sceneName);
  if (builder == w.builders.end()) {
    base::log::Error("Scene '" + load->sceneName + "' is not registered; it cannot be loaded");
    load->failed = true;
    load->isDone = true;
    return;
  }
  auto old = w.activeScene;
  for (auto& root : old->RootObjects())
    if (auto r = root.Weak().lock()) Lifecycle::DestroyObjectNow(*r);
  Lifecycle::DropDestroyed();
  w.activeScene = std::make_shared<Scene>(load->sceneName);
  {
    AwakeBatch batch;
    // Copied, since a builder may register its own name again while it runs.
    auto build = builder->second;
    build();
  }
  load->isDone = true;
  // A copy is walked so that listeners can add or remove others; the count check skips one removed
  // meanwhile.
  auto listeners = w.sceneLoadedListeners;
  for (auto& [id, listener] : listeners)
    if (w.sceneLoadedListeners.count(id)) listener(load->sceneName);
}

}  // namespace engine
