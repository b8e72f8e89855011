#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/catalog.h"
#include "support/scratch_folder.h"

// The bytes of a PNG as far as a size reader looks: the signature and the header chunk.
inline std::vector<std::uint8_t> PngHeaderBytes(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  for (std::uint8_t rest : {8, 6, 0, 0, 0}) bytes.push_back(rest);  // depth, colour type, methods
  for (int crc = 0; crc < 4; ++crc) bytes.push_back(0);
  return bytes;
}

// An assets root in a temporary folder for one test; the previous root comes back afterwards.
class TemporaryAssets {
 public:
  TemporaryAssets() : previous_(assets::AssetsRoot()), root_(folder_.path()) {
    WriteCatalog();
    assets::SetAssetsRoot(root_);
  }
  ~TemporaryAssets() { assets::SetAssetsRoot(previous_); }
  TemporaryAssets(const TemporaryAssets&) = delete;
  TemporaryAssets& operator=(const TemporaryAssets&) = delete;

  // Writes a file under the root and lists it in the catalogue at `address` ("" = not listed).
  void Write(const std::string& address, const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!address.empty()) List(address, relative);
  }
  void Write(const std::string& address, const std::string& relative, const std::string& text) {
    Write(address, relative, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  void WritePng(const std::string& address, const std::string& relative, std::uint32_t width, std::uint32_t height) {
    Write(address, relative, PngHeaderBytes(width, height));
  }
  // A catalogue entry whose file may not exist.
  void List(const std::string& address, const std::string& relative) {
    entries_[address] = relative;
    WriteCatalog();
    assets::ReloadCatalog();
  }

  const std::filesystem::path& Root() const { return root_; }

 private:
  void WriteCatalog() const { std::ofstream(root_ / "catalog.json") << nlohmann::json(entries_).dump(); }

  ScratchFolder folder_;
  std::filesystem::path previous_;
  std::filesystem::path root_;
  std::map<std::string, std::string> entries_;
};
