#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace audio {

// What the header of a RIFF/WAVE file says about its sound.
struct WavInfo {
  std::uint16_t formatTag = 0;  // 1 PCM, 3 float, 0xFFFE extensible
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t blockAlign = 0;  // bytes per frame of all channels
  std::uint16_t bitsPerSample = 0;
  std::uint64_t dataBytes = 0;   // sound bytes present (a data chunk cut short counts what is there)
  std::uint64_t dataOffset = 0;  // where the sound bytes start in the file

  double Seconds() const;
};

// Reads the "fmt " and "data" chunks; anything else is skipped. Without a valid header it
// returns nothing and says why in `error`.
std::optional<WavInfo> ReadWavHeader(std::istream& in, std::string* error);
std::optional<WavInfo> ReadWavFile(const std::filesystem::path& file, std::string* error);

}  // namespace audio
