#pragma once

#include <memory>

class DebugService;
class PlayerDataService;
class MasterDataService;
class SceneService;
class GachaService;

// The service root: created at first access, it owns the run's long-lived services.
class GameManager {
 public:
  static GameManager& Instance();
  // Ends the root so that the next access builds a fresh one (each test starts clean).
  static void DestroyInstance();

  GameManager();
  ~GameManager();

  std::shared_ptr<DebugService> Debug;
  std::shared_ptr<PlayerDataService> PlayerData;
  std::shared_ptr<MasterDataService> MasterData;
  std::shared_ptr<SceneService> Scene;
  std::shared_ptr<GachaService> Gacha;

 private:
  static std::unique_ptr<GameManager> mInstance;
};

// Short accessor of the root.
class GM {
 public:
  static GameManager& I() { return GameManager::Instance(); }
};

// The usual way to reach a service; each access reads the root afresh.
class SVC {
 public:
  static std::shared_ptr<DebugService> Debug() { return GM::I().Debug; }
  static std::shared_ptr<PlayerDataService> PlayerData() { return GM::I().PlayerData; }
  static std::shared_ptr<MasterDataService> MasterData() { return GM::I().MasterData; }
  static std::shared_ptr<SceneService> Scene() { return GM::I().Scene; }
  static std::shared_ptr<GachaService> Gacha() { return GM::I().Gacha; }
};

// An empty service, reachable as SVC::Debug().
class DebugService {};
