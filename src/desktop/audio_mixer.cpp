/*
 * Mirrors the engine's audio sources onto SDL_mixer channels. After a successful Open, each Sync
 * gives every live source a slot, starts or stops its clip by comparing play counts, and frees the
 * slots of sources that are gone. Unused channel numbers wait on a stack that grows when it runs
 * empty. Loaded clips are cached by file path until Close, which drops slots, clips and channels
 * together.
 */
#include "desktop/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "base/log/log.h"

namespace desktop {
namespace {

constexpr int kFirstChannels = 16;

// Whether a sound server or card is there to try. Without one the sound libraries only
// print their own failures.
bool SoundOutputPresent() {
  // A named driver or server is taken at its word; only the paths below are looked up on disk.
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code error;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::filesystem::path folder(runtime);
    if (std::filesystem::exists(folder / "pulse/native", error) ||
        std::filesystem::exists(folder / "pipewire-0", error))
      return true;
  }
  return std::filesystem::exists("/dev/snd", error);
}

}  // namespace

bool AudioMixer::Open() {
  if (open_) return true;
  if (!SoundOutputPresent()) {
    base::log::Info("Sound is off: no audio device");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    base::log::Info(std::string("Sound is off: no audio device (") + SDL_GetError() + ")");
    return false;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    base::log::Info(std::string("Sound is off: no audio device (") + Mix_GetError() + ")");
    // SDL counts subsystem starts, so the one made above is given back when the device does not
    // open.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  allocated_ = Mix_AllocateChannels(kFirstChannels);
  freeChannels_.clear();
  // Pushed from high to low, so that the lowest channel is on top and is handed out first.
  for (int c = allocated_ - 1; c >= 0; --c) freeChannels_.push_back(c);
  open_ = true;
  return true;
}

void AudioMixer::Close() {
  if (!open_) return;
  // Channels stop before the chunks they read from are dropped, and the chunks go while the mixer
  // is still open.
  Mix_HaltChannel(-1);
  slots_.clear();
  chunks_.clear();
  freeChannels_.clear();
  allocated_ = 0;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

int AudioMixer::AcquireChannel() {
  if (freeChannels_.empty()) {
    const int before = allocated_;
    // With all 16 channels taken this asks for 32, pushes 31 down to 16 and hands out 16. If
    // nothing is gained the result is -1, and Follow skips such a slot.
    allocated_ = Mix_AllocateChannels(std::max(kFirstChannels, before * 2));
    for (int c = allocated_ - 1; c >= before; --c) freeChannels_.push_back(c);
    if (freeChannels_.empty()) return -1;
  }
  const int channel = freeChannels_.back();
  freeChannels_.pop_back();
  return channel;
}

void AudioMixer::Release(Slot& slot) {
  if (slot.channel < 0) return;
  Mix_HaltChannel(slot.channel);
  freeChannels_.push_back(slot.channel);
  // Marking the slot empty keeps a second release from pushing the same channel twice, which would
  // let two sources share it.
  slot.channel = -1;
}

Mix_Chunk* AudioMixer::ChunkFor(const audio::AudioClip& clip) {
  const std::string file = clip.file.string();
  auto it = chunks_.find(file);
  if (it == chunks_.end()) {
    ChunkPtr chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) base::log::Error("Cannot play the clip " + clip.name + " (" + file + "): " + Mix_GetError());
    // A failed load is stored as null too, so a bad file is reported once and not read again at
    // each play.
    it = chunks_.emplace(file, std::move(chunk)).first;
  }
  return it->second.get();
}

void AudioMixer::Follow(Slot& slot, const audio::AudioSource& source) {
  if (slot.channel < 0) return;
  // A slot begins with count 0, so a source whose count is already 1 starts at its first Sync. A
  // changed count also restarts a clip that is still sounding.
  const bool restarted = source.PlayCount() != slot.playCount;
  slot.playCount = source.PlayCount();
  if (source.IsPlaying() && restarted && source.clip) {
    if (Mix_Chunk* chunk = ChunkFor(*source.clip)) Mix_PlayChannel(slot.channel, chunk, source.loop ? -1 : 0);
  } else if (!source.IsPlaying() && Mix_Playing(slot.channel)) {
    Mix_HaltChannel(slot.channel);
  }
  const float volume = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
  // The mixer's scale ends at 128, so a volume of 0.5 becomes 64.
  Mix_Volume(slot.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void AudioMixer::Sync() {
  if (!open_) return;
  std::set<const audio::AudioSource*> live;
  for (const auto& ref : audio::AudioSource::All()) {
    const audio::AudioSource* source = ref.Get();
    if (!source) continue;
    live.insert(source);
    auto it = slots_.find(source);
    if (it != slots_.end() && !(it->second.source == ref)) {  // a new source where a gone one was
      Release(it->second);
      slots_.erase(it);
      it = slots_.end();
    }
    // The new slot's count of 0 discards what the former source at this address had played. A
    // channel released just above is on top of the stack and is taken again at once.
    if (it == slots_.end()) it = slots_.emplace(source, Slot{ref, AcquireChannel(), 0}).first;
    Follow(it->second, *source);
  }
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (live.count(it->first) && it->second.source.Alive()) {
      ++it;
      continue;
    }
    Release(it->second);
    it = slots_.erase(it);
  }
}

void AudioMixer::SetPaused(bool paused) {
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

int AudioMixer::ChannelOf(const audio::AudioSource& source) const {
  auto it = slots_.find(&source);
  // The reference is compared as well as the address, so a new source at a reused address does not
  // pass for the old one before the next Sync.
  return it != slots_.end() && it->second.source.Get() == &source ? it->second.channel : -1;
}

}  // namespace desktop
