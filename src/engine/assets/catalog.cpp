/*
 * Maps asset addresses to files through a catalogue that is read from the assets root on first
 * lookup and then kept in memory. Changing the root or reloading drops the kept entries, so the
 * next lookup reads the file again.
 */
#include "engine/assets/catalog.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/environment/environment.h"
#include "base/log/log.h"
#include "base/reset/global_reset.h"

namespace assets {
namespace {

std::optional<std::filesystem::path>& RootOverride() {
  static std::optional<std::filesystem::path> root;
  return root;
}

std::optional<std::map<std::string, std::filesystem::path>>& Entries() {
  static std::optional<std::map<std::string, std::filesystem::path>> entries;
  return entries;
}

std::map<std::string, std::filesystem::path> ReadCatalog() {
  std::map<std::string, std::filesystem::path> entries;
  const auto file = AssetsRoot() / "catalog.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    base::log::Error("Asset catalogue not found: " + file.string());
    return entries;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text yields a discarded value, which the next test
  // catches.
  const auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    base::log::Error("Asset catalogue is not a JSON object: " + file.string());
    return entries;
  }
  for (const auto& [address, path] : json.items()) {
    if (!path.is_string()) continue;
    // Normalising first exposes hidden climbs: "a/../../b" becomes "../b" and is refused, while
    // "a/../b" stays inside and is kept.
    const std::filesystem::path relative(path.get<std::string>());
    // Entries stay inside the assets folder.
    if (relative.is_absolute() || relative.lexically_normal().string().starts_with("..")) {
      base::log::Error("Asset catalogue entry leaves the assets folder: " + address);
      continue;
    }
    entries[address] = relative;
  }
  return entries;
}

std::map<std::string, std::filesystem::path>& Catalog() {
  // A failed read is kept as an empty map, so its error is logged once and not on every lookup.
  if (!Entries()) Entries() = ReadCatalog();
  return *Entries();
}

}  // namespace

std::filesystem::path AssetsRoot() {
  if (RootOverride()) return *RootOverride();
  if (auto env = base::environment::Variable("LEXIQUOR_ASSETS")) return *env;
  return LEXIQUOR_SOURCE_ASSETS;
}

void SetAssetsRoot(std::filesystem::path root) {
  RootOverride() = std::move(root);
  // The entries were read from the former root and must not be joined to the new one.
  Entries().reset();
}

std::optional<std::filesystem::path> Resolve(const std::string& address) {
  const auto& catalog = Catalog();
  auto it = catalog.find(address);
  if (it == catalog.end()) return std::nullopt;
  return AssetsRoot() / it->second;
}

void AddEntry(const std::string& address, const std::filesystem::path& relativePath) {
  // Going through Catalog() loads the file first, so this entry replaces the file's own and lasts
  // until the next reload.
  Catalog()[address] = relativePath;
}

void ReloadCatalog() { Entries().reset(); }

}  // namespace assets

namespace {
// The reset also drops entries made with AddEntry, but leaves a root set by SetAssetsRoot in
// place.
const base::GlobalReset kReset{base::ResetPhase::State, [] { assets::ReloadCatalog(); }};
}  // namespace
