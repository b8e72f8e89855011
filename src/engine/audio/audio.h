#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace audio {

// A sound file (WAV or Ogg Vorbis) with its name and length.
struct AudioClip {
  std::string name;
  double length = 0;  // seconds
  std::filesystem::path file;
};

// Every clip of a resource folder such as "Audio/BGM" or "Audio/SE" (files under
// assets/audio/BGM, assets/audio/SE), in name order. A clip is named by its file name
// without ".wav" or ".ogg"; a file that is not a valid WAV or Ogg Vorbis file is skipped with
// a warning. Any other folder name is refused with an error and gives no clips.
std::vector<std::shared_ptr<const AudioClip>> LoadAllClips(const std::string& resourceFolder);

// A channel that plays one clip. Headless it keeps time without sound: a non-looping clip
// stops playing once its length has passed (unscaled game frames). The desktop front end
// plays every source through the mixer.
//
// Time moves in the engine's animation step by the frame's unscaled length, from the frame
// after the one in which Play() was called. A source whose object is inactive or which is
// disabled stops, and cannot be started.
class AudioSource : public engine::Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1
  bool mute = false;

  void Play();
  void Stop();
  bool IsPlaying() const;
  double Time() const;              // seconds into the clip
  std::uint64_t PlayCount() const;  // how many times Play() started the clip (a new start restarts it)

  // Every live source, for the mixer.
  static std::vector<engine::Ref<AudioSource>> All();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Register();
  void Tick(double seconds);
  static void TickAll();

  bool playing_ = false;
  double time_ = 0;
  std::uint64_t playCount_ = 0;
  std::int64_t startedFrame_ = -1;
  bool registered_ = false;
};

}  // namespace audio
