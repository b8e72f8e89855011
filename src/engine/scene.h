#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace engine {

// A loaded scene: a name and its root objects.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  std::vector<Ref<GameObject>> RootObjects() const;

 private:
  friend class Lifecycle;
  friend class GameObject;
  std::string name_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  bool holdsDestroyed_ = false;  // roots_ has destroyed entries left to drop
};

// An asynchronous scene load; done in a later frame.
struct SceneLoad {
  std::string sceneName;
  bool isDone = false;
  bool failed = false;
};

namespace SceneManager {

// Builds the scene's objects in code; the new scene is the active scene while it runs.
using Builder = std::function<void()>;

void Register(const std::string& name, Builder build);
bool IsRegistered(const std::string& name);
// Single mode: when the load completes, the active scene's objects are destroyed (their
// destruction hooks run), the new scene is built, and the scene-loaded listeners run.
// An unregistered name fails in a later frame with an error logged.
std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
std::string ActiveSceneName();
int AddSceneLoadedListener(std::function<void(const std::string& sceneName)> listener);
void RemoveSceneLoadedListener(int id);
// The active scene, then the scene of objects kept across loads.
std::vector<std::shared_ptr<Scene>> LoadedScenes();

}  // namespace SceneManager

// The first active and enabled component of class T in all loaded scenes.
template <class T>
Ref<T> FindObjectOfType() {
  for (const auto& scene : SceneManager::LoadedScenes())
    for (const auto& root : scene->RootObjects())
      if (auto found = root->GetComponentInChildren<T>(); found && found->Enabled()) return found;
  return {};
}

}  // namespace engine
