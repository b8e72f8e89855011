#pragma once

#include <string>

// The values of one backup of the player record.
class PlayDataPack {
 public:
  std::string USERUUID;
  int USERRANK = 0;
  int PAPER = 0;
  int DIAMOND = 0;
  std::string UNLOCKSTAGE;
  std::string DEVICETYPE;
  bool ISADBLOCK = false;
  bool ISALLUNLOCK = false;
  std::string USERNAME;

  PlayDataPack() = default;
  PlayDataPack(std::string uuid, int rank, int paper, int diamonds, std::string stage, std::string device, bool adBlock,
               bool allUnlock, std::string userName);

  // Writes the nine values to the debug log, one line each, the identity masked.
  void ViewMyData() const;
};
