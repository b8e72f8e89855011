/*
 * Finds the clips of a resource folder and keeps the playing time of audio sources without making
 * sound. Sources enter a shared registry, and the first to register in an engine generation
 * installs one animation system that ticks them all. Play and Stop only set state; the tick moves
 * the time, wraps loops and stops finished clips.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <system_error>

#include "base/log/log.h"
#include "engine/assets/catalog.h"
#include "engine/audio/vorbis_file.h"
#include "engine/audio/wav_header.h"
#include "engine/engine.h"

namespace audio {
namespace fs = std::filesystem;
namespace {

// Summed frame times carry rounding errors; this slack lets a clip end in the frame where it
// should, not one later.
constexpr double kTimeEpsilon = 1e-6;

struct Registry {
  std::vector<engine::Ref<AudioSource>> sources;
  int installedGeneration = -1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Drops dead handles before returning, so the list is cleaned whenever it is asked for. The result
// refers to the registry itself; callers that loop over it take a copy.
std::vector<engine::Ref<AudioSource>>& LiveSources() {
  auto& sources = TheRegistry().sources;
  std::erase_if(sources, [](const engine::Ref<AudioSource>& s) { return !s.Alive(); });
  return sources;
}

// The resource folders the game loads clips from, and their folders under assets/audio.
const std::map<std::string, std::string>& ResourceFolders() {
  static const std::map<std::string, std::string> folders = {{"Audio/BGM", "BGM"}, {"Audio/SE", "SE"}};
  return folders;
}

std::string LowerExtension(const fs::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

bool IsSoundFile(const fs::directory_entry& entry) {
  std::error_code ec;
  if (!entry.is_regular_file(ec)) return false;
  const std::string extension = LowerExtension(entry.path());
  return extension == ".wav" || extension == ".ogg";
}

// The clip's length in seconds, or nothing with the reason in `error`.
std::optional<double> ClipSeconds(const fs::path& file, std::string* error) {
  // The extension alone picks the reader, so Ogg data in a .wav file is reported as invalid.
  if (LowerExtension(file) == ".ogg") {
    const auto vorbis = ReadVorbisFile(file, error);
    return vorbis ? std::optional<double>(vorbis->Seconds()) : std::nullopt;
  }
  const auto wav = ReadWavFile(file, error);
  return wav ? std::optional<double>(wav->Seconds()) : std::nullopt;
}

// A folder that cannot be opened gives an empty list, and an error midway ends the listing.
// Directory order is unspecified, hence the sort by name without extension.
std::vector<fs::path> SoundFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (IsSoundFile(*it)) files.push_back(it->path());
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.stem().string() < b.stem().string(); });
  return files;
}

}  // namespace

std::vector<std::shared_ptr<const AudioClip>> LoadAllClips(const std::string& resourceFolder) {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  const auto known = ResourceFolders().find(resourceFolder);
  if (known == ResourceFolders().end()) {
    base::log::Error("Unknown audio resource folder: \"" + resourceFolder + "\"");
    return clips;
  }
  const fs::path folder = assets::AssetsRoot() / "audio" / known->second;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    base::log::Warning("Audio folder not found: " + folder.string());
    return clips;
  }
  for (const auto& file : SoundFilesIn(folder)) {
    std::string error;
    const auto seconds = ClipSeconds(file, &error);
    if (!seconds) {
      base::log::Warning("Skipping audio file " + file.string() + ": " + error);
      continue;
    }
    clips.push_back(std::make_shared<const AudioClip>(AudioClip{file.stem().string(), *seconds, file}));
  }
  return clips;
}

void AudioSource::Awake() { Register(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Register() {
  Registry& r = TheRegistry();
  // An engine reset throws the systems away with the old world, so the tick must be installed
  // again, but just once per generation, or time would run double.
  if (r.installedGeneration != engine::Engine::Generation()) {
    r.installedGeneration = engine::Engine::Generation();
    r.sources.clear();
    engine::Engine::AddSystem(engine::Phase::Animation, [] { TickAll(); });
  }
  if (registered_) return;
  auto self = weak_from_this().lock();
  // Without an owning shared pointer there is no handle to store; the flag stays false so that a
  // later call can try again.
  if (!self) return;
  r.sources.emplace_back(std::static_pointer_cast<AudioSource>(self));
  registered_ = true;
}

void AudioSource::Play() {
  if (!clip) {
    base::log::Warning("AudioSource on " + (Owner() ? Owner()->Path() : std::string("?")) + ": no clip to play");
    return;
  }
  if (!IsActiveAndEnabled()) {
    base::log::Warning("AudioSource on " + (Owner() ? Owner()->Path() : std::string("?")) +
                       ": an inactive source cannot play");
    return;
  }
  Register();
  playing_ = true;
  time_ = 0;
  ++playCount_;
  // TickAll skips this frame, whose length was measured before the clip started.
  startedFrame_ = engine::Time::FrameCount();
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0;
}

bool AudioSource::IsPlaying() const { return playing_; }

double AudioSource::Time() const { return time_; }

std::uint64_t AudioSource::PlayCount() const { return playCount_; }

std::vector<engine::Ref<AudioSource>> AudioSource::All() { return LiveSources(); }

void AudioSource::TickAll() {
  const auto sources = LiveSources();
  const double seconds = engine::Time::UnscaledDeltaTime();
  for (const auto& source : sources)
    if (source && source->playing_ && source->startedFrame_ != engine::Time::FrameCount()) source->Tick(seconds);
}

// A missing clip counts as length 0 and so ends at its first tick, unless it loops.
void AudioSource::Tick(double seconds) {
  time_ += seconds;
  const double length = clip ? clip->length : 0;
  if (time_ + kTimeEpsilon < length) return;
  if (!loop) {
    Stop();
    return;
  }
  // Keeps the overshoot so that loops do not drift: with length 2, time 2.01 becomes 0.01, and
  // 6.99 after a long frame becomes 0.99. The max guards the case where the slack ended the clip
  // slightly early.
  time_ = length > 0 ? std::fmod(std::max(0.0, time_ - length), length) : 0;
}

}  // namespace audio
