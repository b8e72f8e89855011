#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/root/persistent_singleton.h"
#include "engine/audio/audio.h"
#include "engine/routine.h"
#include "frame/sound/sound_types.h"
#include "frame/sound/sound_volume.h"

// Plays the game's music and effects by clip name (clips of "Audio/BGM" and "Audio/SE"): one
// looping music channel and sixteen effect channels. Every frame it applies the global
// volumes and the mute switch to all channels. Kept across scenes; a later duplicate loses
// only this component. Reach it through Instance().
class SoundManager : public PersistentSingleton<SoundManager> {
 public:
  // One channel's own volume and fade, and the manager frame in which it last started a clip.
  class Handle : public std::enable_shared_from_this<Handle> {
   public:
    float volume = 1.0f;
    float fadeSpeed = 1.0f;  // volume units per second
    std::int64_t frame = 0;

    // Moves `volume` to 1 (in) or 0 (out) by fadeSpeed per second, one step per frame, in a
    // routine of the sound manager. A new fade or ResetParams ends the running one.
    void FadeIn();
    void FadeOut();
    void ResetParams();

   private:
    friend class SoundManager;
    static engine::Routine Fade(std::shared_ptr<Handle> handle, bool up);
    void StartFade(bool up);
    void StopFade();

    engine::Ref<SoundManager> manager_;
    engine::RoutineId fade_ = 0;
  };

  static constexpr int cNumChannel = 16;

  SoundVolume& Volume() { return volume; }
  void SetVolume(const SoundVolume& value) { volume = value; }

  // The music channel: a clip that already plays runs on; another one starts from its
  // beginning. Null for a name or index that no clip has.
  std::shared_ptr<Handle> PlayBgm(const std::string& name);
  std::shared_ptr<Handle> PlayBgm(int index);
  void StopBgm();
  bool IsBgmPlaying() const;

  // An effect on the first free channel; a clip starts at most once per frame (callers of
  // the same frame share its handle). Null for a name or index that no clip has, or when all
  // sixteen channels are busy.
  std::shared_ptr<Handle> PlaySe(const std::string& name);
  std::shared_ptr<Handle> PlaySe(int index);
  void StopSe();

  // Index of the clip of that name, -1 (with a warning) when none has it.
  int GetSeIndex(const std::string& name) const;
  int GetBgmIndex(const std::string& name) const;
  // Length in seconds of the effect clip of that name; 0 when none has it.
  float SEInterval(const std::string& name) const;

  // The channels' sources.
  engine::Ref<audio::AudioSource> BgmSource() const { return bgmSource; }
  engine::Ref<audio::AudioSource> SeSource(int channel) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  using Clips = std::vector<std::shared_ptr<const audio::AudioClip>>;
  std::shared_ptr<Handle> MakeHandle();

  SoundVolume volume;
  Clips seClips;
  Clips bgmClips;
  std::map<std::string, int> seIndexes;
  std::map<std::string, int> bgmIndexes;
  engine::Ref<audio::AudioSource> bgmSource;
  std::shared_ptr<Handle> bgmHandle;
  std::vector<engine::Ref<audio::AudioSource>> seSources;
  std::vector<std::pair<std::shared_ptr<Handle>, engine::Ref<audio::AudioSource>>> seHandles;  // channel order
  std::int64_t frameCounter = 0;
};
