/*
 * Walks the chunks of a RIFF/WAVE stream until it has the sound format and the place and size of
 * the sound bytes. The format chunk must come before the data chunk, and reading stops at the
 * first data chunk. The samples themselves are not read.
 */
#include "engine/audio/wav_header.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kFmtMinimumSize = 16;

class Reader {
 public:
  explicit Reader(std::istream& in) : in_(in) {}

  // A short read counts as failure, which also ends the chunk loop at the end of the file.
  bool Bytes(char* out, std::size_t count) {
    in_.read(out, static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in_.gcount()) == count;
  }
  bool Tag(std::array<char, 4>& tag) { return Bytes(tag.data(), tag.size()); }
  bool U16(std::uint16_t& value) {
    unsigned char b[2];
    if (!Bytes(reinterpret_cast<char*>(b), 2)) return false;
    // The low byte comes first: 0x44, 0xAC gives 0xAC44, which is 44100.
    value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
  }
  bool U32(std::uint32_t& value) {
    unsigned char b[4];
    if (!Bytes(reinterpret_cast<char*>(b), 4)) return false;
    value = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
  }
  // A file stream may seek past its end without failing, so the chunk loop also compares the
  // position with the file size.
  bool Skip(std::uint64_t count) {
    in_.seekg(static_cast<std::streamoff>(count), std::ios::cur);
    return static_cast<bool>(in_);
  }
  std::uint64_t Position() { return static_cast<std::uint64_t>(in_.tellg()); }

 private:
  std::istream& in_;
};

bool Is(const std::array<char, 4>& tag, const char* text) {
  return tag[0] == text[0] && tag[1] == text[1] && tag[2] == text[2] && tag[3] == text[3];
}

std::optional<WavInfo> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

// The byte rate is read only to get past it. The rest of the chunk is skipped with its pad byte:
// size 18 skips 2 bytes, size 17 also 2.
bool ReadFormat(Reader& r, std::uint32_t size, WavInfo& info) {
  std::uint32_t byteRate = 0;
  if (size < kFmtMinimumSize || !r.U16(info.formatTag) || !r.U16(info.channels) || !r.U32(info.sampleRate) ||
      !r.U32(byteRate) || !r.U16(info.blockAlign) || !r.U16(info.bitsPerSample))
    return false;
  return r.Skip(size - kFmtMinimumSize + (size & 1));
}

const char* FormatProblem(const WavInfo& info) {
  if (info.formatTag != kFormatPcm && info.formatTag != kFormatFloat && info.formatTag != kFormatExtensible)
    return "compressed sound formats are not supported";
  if (info.channels == 0 || info.sampleRate == 0 || info.bitsPerSample == 0) return "empty sound format";
  // Sample sizes round up to whole bytes: stereo at 16 bits needs a block of 4, and so does stereo
  // at 12 bits.
  if (info.blockAlign != info.channels * ((info.bitsPerSample + 7) / 8)) return "inconsistent sound format";
  return nullptr;
}

}  // namespace

double WavInfo::Seconds() const {
  if (sampleRate == 0 || blockAlign == 0) return 0;
  // The integer division drops a partial last frame: 10 bytes in blocks of 4 count as 2 frames.
  return static_cast<double>(dataBytes / blockAlign) / sampleRate;
}

std::optional<WavInfo> ReadWavHeader(std::istream& in, std::string* error) {
  // The file size is needed later to bound the chunks. Seeking back means the header is read from
  // the start, wherever the stream stood.
  in.seekg(0, std::ios::end);
  const auto end = in.tellg();
  in.seekg(0, std::ios::beg);
  if (!in || end < 0) return Fail(error, "unreadable file");
  const auto fileSize = static_cast<std::uint64_t>(end);

  Reader r(in);
  std::array<char, 4> tag{};
  std::uint32_t riffSize = 0;
  if (!r.Tag(tag) || !Is(tag, "RIFF") || !r.U32(riffSize) || !r.Tag(tag) || !Is(tag, "WAVE"))
    return Fail(error, "not a RIFF/WAVE file");

  WavInfo info;
  bool haveFormat = false;
  std::uint32_t size = 0;
  while (r.Tag(tag) && r.U32(size)) {
    if (Is(tag, "fmt ")) {
      if (!ReadFormat(r, size, info)) return Fail(error, "malformed fmt chunk");
      if (const char* problem = FormatProblem(info)) return Fail(error, problem);
      haveFormat = true;
    } else if (Is(tag, "data")) {
      if (!haveFormat) return Fail(error, "data chunk before the fmt chunk");
      info.dataOffset = r.Position();
      // A header may promise more than the file holds: a size of 1000 with 600 bytes left gives
      // 600.
      info.dataBytes = std::min<std::uint64_t>(size, fileSize - info.dataOffset);
      return info;
    } else if (!r.Skip(static_cast<std::uint64_t>(size) + (size & 1)) || r.Position() > fileSize) {
      break;
    }
  }
  return Fail(error, haveFormat ? "no data chunk" : "no fmt chunk");
}

std::optional<WavInfo> ReadWavFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(error, "cannot open the file");
  return ReadWavHeader(in, error);
}

}  // namespace audio
