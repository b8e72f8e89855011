#pragma once

#include <map>
#include <string>

#include "platform/rooms/messages.h"

namespace platform::rooms {

// A participant as this client knows it. Outside a room the local player has actor number 0.
struct Player {
  int actorNumber = 0;
  bool isLocal = false;
  PropertyTable customProperties;
};

// The room this client is in, as it last heard of it (its own writes included at once). Its
// table, which every write reads, comes last, beside an optional's flag.
struct Room {
  std::string name;
  RoomOptions options;
  int masterClientId = 0;
  std::map<int, Player> players;  // by actor number
  PropertyTable customProperties;

  int PlayerCount() const { return static_cast<int>(players.size()); }
  const Player* GetPlayer(int actorNumber) const {
    auto found = players.find(actorNumber);
    return found == players.end() ? nullptr : &found->second;
  }
  const Player* MasterClient() const { return GetPlayer(masterClientId); }
};

}  // namespace platform::rooms
