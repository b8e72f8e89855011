#pragma once

#include "core/entities/player_list_entities.h"
#include "platform/save/save_file.h"

// Whether the save on disk lists question `id` as played.
inline bool SavedAsPlayed(int id) {
  for (const auto& text : platform::save::LoadStringList("player_unlockitem"))
    if (PlayerUnlockItemEntity(text).Id == id) return true;
  return false;
}
