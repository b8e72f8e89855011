#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "desktop/sdl_handles.h"
#include "engine/audio/audio.h"
#include "engine/object.h"

namespace desktop {

// Plays every audio::AudioSource through SDL_mixer, one mixer channel per source: a clip
// starts when its source's play count moves on while it plays, stops when the source stops,
// loops as the source says, at the source's volume (silent when muted).
class AudioMixer {
 public:
  AudioMixer() = default;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  ~AudioMixer() { Close(); }

  // Opens the default audio device. Without one, sound is off: one info line, false.
  bool Open();
  void Close();
  bool IsOpen() const { return open_; }

  // Brings the channels in line with the sources; call once a frame.
  void Sync();
  // Holds every channel (the application paused) or lets them go on.
  void SetPaused(bool paused);
  // The channel that plays `source`, or -1.
  int ChannelOf(const audio::AudioSource& source) const;

 private:
  struct Slot {
    engine::Ref<audio::AudioSource> source;
    int channel = -1;
    std::uint64_t playCount = 0;
  };

  int AcquireChannel();
  void Release(Slot& slot);
  Mix_Chunk* ChunkFor(const audio::AudioClip& clip);
  void Follow(Slot& slot, const audio::AudioSource& source);

  bool open_ = false;
  int allocated_ = 0;
  std::vector<int> freeChannels_;
  std::map<const audio::AudioSource*, Slot> slots_;
  std::map<std::string, ChunkPtr> chunks_;
};

}  // namespace desktop
