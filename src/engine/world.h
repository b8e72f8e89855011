#pragma once

// Internal state of the engine, shared by its own source files only.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/awake_batch.h"
#include "engine/background_job.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace engine {

struct RoutineEntry {
  RoutineId id = 0;
  std::weak_ptr<Component> owner;
  Routine routine;
  std::int64_t suspendedFrame = 0;
  double resumeAt = 0;  // game or real time, by the wait's kind
  bool stopped = false;
};

struct DelayedCall {
  std::weak_ptr<Component> owner;
  std::string name;
  double dueTime = 0;
  std::uint64_t order = 0;
  std::function<void()> method;
  bool cancelled = false;
};

using ComponentList = std::map<std::uint64_t, std::weak_ptr<Component>>;

struct World {
  // Time
  double time = 0;
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  std::int64_t frameCount = 0;
  int targetFrameRate = -1;
  bool quitRequested = false;

  // Live components by registration order: all of them, those still awaiting Start and
  // those with an Update of their own. Kept up to date as components change state.
  std::uint64_t nextComponentOrder = 0;
  ComponentList live;
  ComponentList awaitingStart;
  ComponentList updating;
  int awakeBatchDepth = 0;
  std::vector<std::weak_ptr<Component>> awaitingAwake;

  std::vector<std::unique_ptr<RoutineEntry>> routines;
  RoutineId nextRoutineId = 1;
  std::vector<DelayedCall> delayed;
  std::uint64_t nextDelayedOrder = 0;
  std::vector<std::weak_ptr<Object>> pendingDestroy;
  // Lists that still hold objects destroyed this frame (see Lifecycle::Detach).
  std::vector<std::weak_ptr<GameObject>> parentsToCompact;
  std::vector<std::weak_ptr<Scene>> scenesToCompact;

  std::mutex postedMutex;
  std::vector<PostedWork> posted;

  std::map<int, std::pair<Phase, std::function<void()>>> systems;
  int nextSystemId = 1;

  // Scenes
  std::map<std::string, SceneManager::Builder> builders;
  std::shared_ptr<Scene> activeScene = std::make_shared<Scene>("");
  std::shared_ptr<Scene> persistentScene = std::make_shared<Scene>("DontDestroyOnLoad");
  std::map<int, std::function<void(const std::string&)>> sceneLoadedListeners;
  int nextListenerId = 1;
};

World& TheWorld();

// The engine's side of components and objects: hooks, activation and destruction.
class Lifecycle {
 public:
  static void Register(const std::shared_ptr<Component>& component);
  // Delivers Awake, OnEnable or OnDisable as the component's state now requires.
  static void Refresh(Component& component);
  static void RefreshTree(GameObject& object);
  static void BeginAwakeBatch();
  static void EndAwakeBatch();
  static void RunStarts();
  static void RunUpdates();
  static void RunPause(bool paused);
  static void DestroyPending();
  static void DestroyObjectNow(GameObject& object);
  static void DestroyComponentNow(Component& component);
  // Takes the object out of its parent's children or its scene's roots; a destroyed object
  // is taken out by the next DropDestroyed.
  static void Detach(GameObject& object);
  static void DropDestroyed();
  // Marks the tree destroyed without running any hook (the engine's reset).
  static void Discard(GameObject& object);
  static void MoveRootToScene(GameObject& root, const std::shared_ptr<Scene>& scene);
  // Sets `live_` and the lists of live components with it.
  static void SetLive(Component& component, bool live);
  static void StopRoutinesOf(const Component& component);
  static void StopRoutinesIn(GameObject& object);
};

void ArmWait(RoutineEntry& entry);
void RunRoutines();
void RunDelayedCalls();
void CompleteSceneLoad(const std::shared_ptr<SceneLoad>& load);

}  // namespace engine
