#pragma once

#include <functional>
#include <memory>

struct GameMaster;

// Owner of the run's copy of the master data, loaded once from the address "GameMaster".
class MasterDataService : public std::enable_shared_from_this<MasterDataService> {
 public:
  MasterDataService();

  std::shared_ptr<const GameMaster> MasterData;
  bool IsInitedMasterData() const { return MasterData != nullptr; }

  // Calls `onComplete` once the master data is in memory: within this call when it already
  // is, else after a load of its own completes; the load reads and decodes on a worker thread.
  // A failed load logs an error and calls nothing.
  void LoadMasterDataAsyncIfNeeded(std::function<void()> onComplete);
  // Loads again, replaces the copy, then calls `onComplete`.
  void MasterDataReload(std::function<void()> onComplete);

 private:
  void Load(std::function<void()> onComplete);
};
