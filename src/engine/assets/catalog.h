#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace assets {

// The folder that holds the game's content: $LEXIQUOR_ASSETS, else the source tree's assets/.
std::filesystem::path AssetsRoot();
void SetAssetsRoot(std::filesystem::path root);

// Maps an address to its file through "catalog.json" in the assets root, a JSON object of
// address -> path relative to the root. An address the catalogue lacks resolves to nothing;
// an address is never used as a path itself.
std::optional<std::filesystem::path> Resolve(const std::string& address);
// Adds or replaces one entry in memory (content made at run time, tests).
void AddEntry(const std::string& address, const std::filesystem::path& relativePath);
// Forgets the loaded catalogue so the next lookup reads it again.
void ReloadCatalog();

}  // namespace assets
