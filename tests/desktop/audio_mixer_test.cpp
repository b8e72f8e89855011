/*
 * Plays engine audio sources through the desktop mixer and looks at the SDL_mixer channels that
 * result. A source only records what is wanted of it; Sync carries that state over to its channel,
 * so the tests change a source, call Sync and then query SDL. The fixture writes a short tone for
 * the clip, while the last two tests decode real files.
 */
#include "desktop/audio_mixer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"
#include "support/scratch_folder.h"

namespace {

// A mono 16-bit WAV file of a 440 Hz tone.
std::filesystem::path WriteTone(double seconds) {
  // Static, so the folder outlives the tests that write into it and is removed when the program
  // ends.
  static const ScratchFolder folder;
  const auto file = folder.path() / "tone.wav";
  const std::uint32_t rate = 22050, frames = static_cast<std::uint32_t>(rate * seconds), bytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 44 header bytes less 8 is 36, plus the
  // samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is uncompressed PCM; the next field is the channel count.
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  // A step of 0.125 radians at 22050 samples a second gives 22050 * 0.125 / 2π, about 439 Hz.
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.125))));
  return file;
}

// The mixer on SDL's dummy audio driver, which plays into nothing at the real pace.
class DesktopAudio : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver name must be in the environment by now, because SDL reads it when audio is
    // opened.
    ASSERT_TRUE(mixer_.Open()) << SDL_GetError();
    clip_ = std::make_shared<audio::AudioClip>(audio::AudioClip{"tone", 2.0, WriteTone(2.0)});
  }
  void TearDown() override {
    // The mixer is closed first, while the clip's file and the engine's objects still exist.
    mixer_.Close();
    ::unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove(clip_->file);
    EngineFixture::TearDown();
  }

  engine::Ref<audio::AudioSource> MakeSource(const std::string& name) {
    auto source = engine::GameObject::Create(name)->AddComponent<audio::AudioSource>();
    source->clip = clip_;
    return source;
  }

  desktop::AudioMixer mixer_;
  std::shared_ptr<audio::AudioClip> clip_;
};

}  // namespace

TEST_F(DesktopAudio, ASourceStartsStopsAndSetsItsVolumeOnItsOwnChannel) {
  auto music = MakeSource("Music");
  auto effect = MakeSource("Effect");
  engine::Engine::Step();
  mixer_.Sync();
  const int channel = mixer_.ChannelOf(*music);
  ASSERT_GE(channel, 0);
  EXPECT_NE(mixer_.ChannelOf(*effect), channel);
  EXPECT_FALSE(Mix_Playing(channel));

  music->loop = true;
  music->volume = 0.5f;
  music->Play();
  mixer_.Sync();
  EXPECT_TRUE(Mix_Playing(channel));
  // A volume of -1 asks for the current value without changing it; half of 128 is 64.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  EXPECT_FALSE(Mix_Playing(mixer_.ChannelOf(*effect)));

  music->mute = true;
  mixer_.Sync();
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  // Muting only silences the channel, so playback keeps its place.
  EXPECT_TRUE(Mix_Playing(channel));

  music->Stop();
  mixer_.Sync();
  EXPECT_FALSE(Mix_Playing(channel));

  // Played and stopped between two frames: nothing starts.
  music->Play();
  music->Stop();
  mixer_.Sync();
  EXPECT_FALSE(Mix_Playing(channel));
  // The cancelled start must leave nothing behind that blocks a later one.
  music->Play();
  mixer_.Sync();
  EXPECT_TRUE(Mix_Playing(channel));
}

TEST_F(DesktopAudio, AGoneSourceFreesItsChannelAndAMissingFileIsReported) {
  auto effect = MakeSource("Effect");
  effect->Play();
  engine::Engine::Step();
  mixer_.Sync();
  const int channel = mixer_.ChannelOf(*effect);
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(Mix_Playing(channel));
  engine::Destroy(effect->Owner());
  // The engine runs a frame after the destruction, and the next Sync then finds the source gone.
  engine::Engine::Step();
  mixer_.Sync();
  EXPECT_FALSE(Mix_Playing(channel));

  auto broken = MakeSource("Broken");
  broken->clip = std::make_shared<audio::AudioClip>(audio::AudioClip{"gone", 1.0, "/nonexistent/gone.wav"});
  broken->Play();
  mixer_.Sync();
  EXPECT_FALSE(Mix_Playing(mixer_.ChannelOf(*broken)));
  // A clip that cannot be loaded is logged with its path, and the mixer carries on.
  EXPECT_TRUE(base::log::Contains("/nonexistent/gone.wav", base::log::Level::Error));
}

TEST_F(DesktopAudio, ManySourcesEachGetAChannel) {
  std::vector<engine::Ref<audio::AudioSource>> sources;
  // SDL_mixer starts with 8 channels, so 40 sources work only if the mixer allocates more.
  for (int i = 0; i < 40; ++i) sources.push_back(MakeSource("Source" + std::to_string(i)));
  for (auto& s : sources) s->Play();
  mixer_.Sync();
  std::set<int> channels;
  for (auto& s : sources) {
    channels.insert(mixer_.ChannelOf(*s));
    EXPECT_TRUE(Mix_Playing(mixer_.ChannelOf(*s)));
  }
  // A set drops duplicates, so equal sizes mean that no two sources share a channel.
  EXPECT_EQ(channels.size(), sources.size());
  EXPECT_FALSE(channels.count(-1));
}

TEST_F(DesktopAudio, AnOggVorbisClipPlaysOnItsChannel) {
  auto voice = MakeSource("Voice");
  voice->clip = std::make_shared<audio::AudioClip>(
      audio::AudioClip{"tone", 0.5, std::filesystem::path(LEXIQUOR_TEST_CLIPS) / "tone-half-second.ogg"});
  voice->Play();
  mixer_.Sync();
  EXPECT_TRUE(Mix_Playing(mixer_.ChannelOf(*voice)));
  EXPECT_FALSE(base::log::Contains("Cannot play", base::log::Level::Error));
}

// Every clip the game ships decodes in the mixer into as much sound as its length says.
TEST_F(DesktopAudio, EveryShippedClipDecodes) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
  // Taken from the format actually opened: 44100 Hz, stereo, 16 bits would give 176,400 bytes a
  // second.
  const double bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
  for (const char* folder : {"Audio/BGM", "Audio/SE"}) {
    const auto clips = audio::LoadAllClips(folder);
    EXPECT_FALSE(clips.empty()) << folder;
    for (const auto& clip : clips) {
      // Loading converts the clip to the mixer's output format, so the chunk's length can be
      // divided by the rate above.
      Mix_Chunk* chunk = Mix_LoadWAV(clip->file.c_str());
      ASSERT_TRUE(chunk) << clip->file << ": " << Mix_GetError();
      EXPECT_NEAR(chunk->alen / bytesPerSecond, clip->length, 0.05) << clip->file;
      Mix_FreeChunk(chunk);
    }
  }
}
