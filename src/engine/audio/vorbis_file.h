#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace audio {

// What an Ogg Vorbis file says about its sound.
struct VorbisInfo {
  std::uint32_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint64_t frames = 0;  // samples per channel

  double Seconds() const;
};

// Reads the stream's headers and its length (from the last page). Without a valid Vorbis
// stream it returns nothing and says why in `error`.
std::optional<VorbisInfo> ReadVorbisFile(const std::filesystem::path& file, std::string* error);

}  // namespace audio
