#pragma once

#include <cstdint>
#include <vector>

// The whole local save as it moves between devices.
namespace transferred_save {

// Whether `bytes` can replace this device's save: at most the transfer's size cap, a save file
// of this game, and a player record in it.
bool IsTransferableSave(const std::vector<std::uint8_t>& bytes);

// Keeps the current save aside ("SaveFile.json.before-transfer-<n>") and then writes `bytes`
// over it atomically; false, with the save unchanged, when either fails.
bool ReplaceSave(const std::vector<std::uint8_t>& bytes);

}  // namespace transferred_save
