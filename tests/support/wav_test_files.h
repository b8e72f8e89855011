#pragma once

// WAV files made on the fly for tests, and a temporary assets folder to hold them.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/catalog.h"
#include "support/scratch_folder.h"

namespace wavtest {

inline std::string U16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

inline std::string U32(std::uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>(v >> 24)};
}

inline std::string Chunk(const std::string& id, const std::string& payload) {
  std::string chunk = id + U32(static_cast<std::uint32_t>(payload.size())) + payload;
  if (payload.size() % 2) chunk += '\0';
  return chunk;
}

// A chunk whose size field says `declaredSize` whatever its payload.
inline std::string ChunkDeclaring(const std::string& id, std::uint32_t declaredSize, const std::string& payload) {
  return id + U32(declaredSize) + payload;
}

inline std::string FmtPayload(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              std::uint16_t blockAlign = 0) {
  if (blockAlign == 0) blockAlign = static_cast<std::uint16_t>(channels * ((bits + 7) / 8));
  return U16(tag) + U16(channels) + U32(rate) + U32(rate * blockAlign) + U16(blockAlign) + U16(bits);
}

inline std::string Riff(const std::string& chunks) {
  return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// A silent 16-bit PCM file of `frames` frames.
inline std::string PcmWav(std::uint32_t frames, std::uint32_t rate = 22050, std::uint16_t channels = 1) {
  return Riff(Chunk("fmt ", FmtPayload(1, channels, rate, 16)) +
              Chunk("data", std::string(static_cast<std::size_t>(frames) * channels * 2, '\0')));
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A temporary assets folder in place of the shipped one while this lives.
class TempAudioAssets {
 public:
  TempAudioAssets() : previous_(assets::AssetsRoot()), root_(folder_.path()) {
    std::filesystem::create_directories(root_ / "audio" / "BGM");
    std::filesystem::create_directories(root_ / "audio" / "SE");
    assets::SetAssetsRoot(root_);
  }
  ~TempAudioAssets() { assets::SetAssetsRoot(previous_); }
  TempAudioAssets(const TempAudioAssets&) = delete;
  TempAudioAssets& operator=(const TempAudioAssets&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // A silent clip of `seconds` (at 1000 frames a second, so lengths are exact).
  void AddBgm(const std::string& name, double seconds) { Add("BGM", name, seconds); }
  void AddSe(const std::string& name, double seconds) { Add("SE", name, seconds); }

 private:
  void Add(const std::string& folder, const std::string& name, double seconds) {
    WriteBytes(root_ / "audio" / folder / (name + ".wav"),
               PcmWav(static_cast<std::uint32_t>(std::lround(seconds * 1000)), 1000));
  }

  ScratchFolder folder_;
  std::filesystem::path previous_;
  std::filesystem::path root_;
};

}  // namespace wavtest
