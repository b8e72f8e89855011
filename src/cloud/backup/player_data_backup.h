#pragma once

#include <string>

#include "cloud/backup/play_data_pack.h"
#include "engine/game_object.h"

// A one-way copy of the player's main progress in the mobile back-end's class "PLAYERDATA",
// one row per device identity, written as that identity. Not kept across scenes.
class PlayerDataBackup : public engine::Component {
 public:
  static constexpr const char* CLASSNAME = "PLAYERDATA";
  static constexpr const char* UUIDPASS = "01_USERUUID";
  static constexpr const char* USERRANKPASS = "02_USERRANK";
  static constexpr const char* PAPERPASS = "03_PAPER";
  static constexpr const char* DIAMONDPASS = "04_DIAMOND";
  static constexpr const char* UNLOCKPASS = "05_UNLOCKSTAGE";
  static constexpr const char* DEVICEPASS = "06_DEVICETYPE";
  static constexpr const char* ISADBLOCKPASS = "07_ISADBLOCK";
  static constexpr const char* ISUNLOCKPASS = "08_ISUNLOCK";
  static constexpr const char* USERNAMEPASS = "09_USERNAME";

  // The last created instance; still set after its scene has gone.
  static inline engine::Ref<PlayerDataBackup> main;

  // The device identity; touches no scene object.
  static std::string GetUUID();

  // Builds the values and upserts the row: inserted when the identity has none, overwritten
  // when the stored rank is not better than the device's (or is not a number), else left.
  // Once an answer has come, later calls of this component do nothing.
  void SendBackUpData();

  static int GetUserRank();
  static int GetPaper();
  static int GetDiamond();
  static std::string GetUnlockStage();
  static std::string GetDeviceType();
  static bool GetIsAdBlock();
  static bool GetIsAllUnlock();
  static std::string GetUsername();

 protected:
  void Awake() override;

 private:
  PlayDataPack _mydatapack;
  bool _isBackup = false;
};

// Adds the backup to `host` (a scene object of the scene that runs the login bonus).
engine::Ref<PlayerDataBackup> AddPlayerDataBackup(engine::GameObject& host);
