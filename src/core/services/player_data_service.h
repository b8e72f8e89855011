#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/entities/player_data_entity.h"
#include "core/entities/player_list_entities.h"
#include "core/entities/reward_entity.h"
#include "core/services/chunked_list.h"
#include "engine/routine.h"

// Owner of the player record and its three lists, and of their place in the local save.
class PlayerDataService {
 public:
  static constexpr const char* LevelListKey = "player_unlockitem_Level";
  // A stored list longer than this is cut when read; the rest is ignored with a warning.
  static constexpr size_t MaxStoredListLength = 100000;

  PlayerDataService();

  std::shared_ptr<PlayerDataEntity> Main;
  // Shares its chunks with the saves in flight, so that a save costs no copy of the whole list.
  ChunkedList<PlayerUnlockItemEntity> UnlockItemList;
  std::vector<PlayerUnlockItemEntity> UnlockLevelList;
  std::vector<PlayerItemEntity> ItemList;

  // Loads unless the record in memory was already read from the save.
  void LoadPlayerDataOnAwake();
  // Replaces each part of memory whose key exists in the save. A list is parsed once per value
  // stored: loaded again unchanged, it is copied from that parse.
  void LoadPlayerData();
  // How many stored lists have been parsed.
  static std::size_t ListsParsed();
  // The four keys, stored together with one write of the save file.
  void SavePlayerData();
  // The four keys and the list `extra` under `extraKey`, stored together with one write.
  void SavePlayerDataWith(const std::string& extraKey, std::vector<std::string> extra);
  // The same four writes, one per frame, then `afterCB`; start it on the caller's component.
  engine::Routine SavePlayerDataAsync(std::function<void()> afterCB);

  float GetCurrentStamina() const { return Main->Stamina; }
  void AddStamina(float value) { Main->Stamina += value; }

  void ApplyRewards(const std::vector<RewardEntity>& rewards);

 private:
  void SaveMain() const;
  void SaveUnlockItems() const;
  void SaveUnlockLevels() const;
  void SaveItems() const;
};
