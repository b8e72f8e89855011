#pragma once

#include <filesystem>

namespace base::paths {

// The player's data folder: the override when one is set, else
// $LEXIQUOR_DATA_DIR, else $XDG_DATA_HOME/lexiquor, else $HOME/.local/share/lexiquor,
// else .lexiquor in the working folder. Empty variables count as unset; a relative
// XDG_DATA_HOME is ignored.
// Reading it never creates it.
std::filesystem::path DataFolder();

// Overrides the folder for the rest of the process (tests use a temporary one).
void SetDataFolder(std::filesystem::path folder);
void ResetDataFolder();

// Creates the folder and its missing parents, readable by their owner only (0700).
// False, with an error logged, on failure.
bool CreateDataFolder();

}  // namespace base::paths
