/*
 * Feeds WAV bytes held in memory to the header reader and checks the length it works out, or that
 * it refuses the file with a message. Both tests walk a table of cases put together from chunk
 * helpers, and a case's label is printed when it fails.
 */
#include "engine/audio/wav_header.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/wav_test_files.h"

using namespace wavtest;

namespace {

std::optional<audio::WavInfo> Parse(const std::string& bytes, std::string* error = nullptr) {
  std::istringstream in(bytes);
  // Gives the reader a string to write to even when the caller wants no message.
  std::string ignored;
  return audio::ReadWavHeader(in, error ? error : &ignored);
}

}  // namespace

TEST(AudioWavHeader, ReadsLengthFromFormatAndDataChunks) {
  struct Case {
    const char* what;
    std::string bytes;
    double seconds;
  };
  const std::string fmt = Chunk("fmt ", FmtPayload(1, 1, 22050, 16));
  // Seconds are the data bytes divided by the bytes of one sample frame and by the rate: 8000 * 4
  // bytes of 32-bit mono at 8000 Hz last 1 s. Where the data chunk declares 0xFFFFFFFF bytes, the
  // 22050 present count: 22050 / 2 / 22050 is 0.5 s.
  const Case cases[] = {
      {"mono 16-bit", PcmWav(22050), 1.0},
      {"stereo 44.1 kHz", PcmWav(11025, 44100, 2), 0.25},
      {"float samples", Riff(Chunk("fmt ", FmtPayload(3, 1, 8000, 32)) + Chunk("data", std::string(8000 * 4, '\0'))),
       1.0},
      {"chunks before and between, odd sizes padded",
       Riff(Chunk("LIST", "abc") + Chunk("fmt ", FmtPayload(1, 1, 1000, 16) + "xy") + Chunk("fact", "z") +
            Chunk("data", std::string(500 * 2, '\0'))),
       0.5},
      {"data shorter than declared counts what is there",
       Riff(fmt + ChunkDeclaring("data", 0xFFFFFFFF, std::string(22050, '\0'))), 0.5},
      {"empty data", Riff(fmt + Chunk("data", "")), 0.0},
  };
  for (const auto& c : cases) {
    std::string error;
    auto info = Parse(c.bytes, &error);
    ASSERT_TRUE(info) << c.what << ": " << error;
    EXPECT_NEAR(info->Seconds(), c.seconds, 1e-9) << c.what;
  }
}

TEST(AudioWavHeader, RefusesFilesThatAreNotValidWav) {
  const std::string fmt = Chunk("fmt ", FmtPayload(1, 1, 22050, 16));
  const std::string data = Chunk("data", std::string(100, '\0'));
  // Both copies start as acceptable files and lose one mark each, the one at byte 0 or the one at
  // byte 8, so nothing else can cause the refusal.
  std::string wrongRiff = Riff(fmt + data);
  wrongRiff.replace(0, 4, "RIFX");
  std::string wrongWave = Riff(fmt + data);
  wrongWave.replace(8, 4, "AVI ");
  // Two 16-bit channels need 4 bytes per block, so the case that declares 2 contradicts itself.
  // Cutting the format payload to 14 bytes takes away its bits per sample.
  const std::pair<const char*, std::string> cases[] = {
      {"empty file", ""},
      {"text file", "hello, this is not a sound"},
      {"cut after the RIFF header", Riff("").substr(0, 10)},
      {"not RIFF", wrongRiff},
      {"not WAVE", wrongWave},
      {"data before fmt", Riff(data + fmt)},
      {"no fmt", Riff(Chunk("LIST", "info"))},
      {"no data", Riff(fmt)},
      {"fmt too short", Riff(Chunk("fmt ", FmtPayload(1, 1, 22050, 16).substr(0, 14)) + data)},
      {"compressed (ADPCM)", Riff(Chunk("fmt ", FmtPayload(2, 1, 22050, 4, 256)) + data)},
      {"no channels", Riff(Chunk("fmt ", FmtPayload(1, 0, 22050, 16, 2)) + data)},
      {"no sample rate", Riff(Chunk("fmt ", FmtPayload(1, 1, 0, 16)) + data)},
      {"block size disagrees", Riff(Chunk("fmt ", FmtPayload(1, 2, 22050, 16, 2)) + data)},
      {"chunk size past the end", Riff(fmt + ChunkDeclaring("LIST", 0x7FFFFFFF, "x"))},
  };
  for (const auto& [what, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(Parse(bytes, &error)) << what;
    // A refusal must also give a reason.
    EXPECT_FALSE(error.empty()) << what;
  }
}
