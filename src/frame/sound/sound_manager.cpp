/*
 * Plays music on one looping source and effects on a fixed pool of sources, each paired with a
 * handle that carries its own volume and fade. Awake builds the sources, the handles and the name
 * tables; the name overloads turn a name into an index and pass it to the index overloads, which
 * choose a source and restart its handle. A fade only changes the handle's volume, and Update then
 * multiplies that by the global volume and writes it to the source. The counter advanced by Update
 * tells whether two effect requests fall in the same frame.
 */
#include "frame/sound/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "base/log/log.h"
#include "engine/engine.h"

namespace {

// A volume as the sources take it: within 0..1, a value that is not a number counts as 1.
float Clamp01(float value) { return std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f); }

float Effective(float global, float channel) { return Clamp01(global) * Clamp01(channel); }

std::map<std::string, int> IndexByName(const std::vector<std::shared_ptr<const audio::AudioClip>>& clips) {
  std::map<std::string, int> indexes;
  // When two clips share a name, the later one overwrites the index of the earlier.
  for (std::size_t i = 0; i < clips.size(); ++i) indexes[clips[i]->name] = static_cast<int>(i);
  return indexes;
}

int Lookup(const std::map<std::string, int>& indexes, const std::string& name, const char* kind) {
  auto it = indexes.find(name);
  if (it != indexes.end()) return it->second;
  base::log::Warning(std::string(kind) + "「" + name + "」が見つかりません");
  return -1;
}

bool InRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

}  // namespace

// --- Handle ---

void SoundManager::Handle::FadeIn() { StartFade(true); }

void SoundManager::Handle::FadeOut() { StartFade(false); }

void SoundManager::Handle::ResetParams() {
  StopFade();
  volume = 1.0f;
  fadeSpeed = 1.0f;
  frame = 0;
}

void SoundManager::Handle::StartFade(bool up) {
  StopFade();
  // The routine owns a share of the handle, so the handle lives as long as its fade.
  // shared_from_this needs a handle already held by a shared_ptr, which MakeHandle provides.
  if (manager_) fade_ = manager_->StartCoroutine(Fade(shared_from_this(), up));
}

void SoundManager::Handle::StopFade() {
  if (fade_ != 0 && manager_) manager_->StopCoroutine(fade_);
  fade_ = 0;
}

engine::Routine SoundManager::Handle::Fade(std::shared_ptr<Handle> handle, bool up) {
  // A speed that cannot move the volume ends the fade where it is.
  if (!(handle->fadeSpeed > 0)) co_return;
  while (up ? handle->volume < 1.0f : handle->volume > 0.0f) {
    const float step = handle->fadeSpeed * engine::Time::DeltaTime();
    handle->volume += up ? step : -step;
    co_await engine::NextFrame();
  }
  // The last step may overshoot: at speed 2 and a frame of 0.1 s, 0.9 becomes 1.1. Effective
  // clamps that until the routine resumes and sets the exact end value here.
  handle->volume = up ? 1.0f : 0.0f;
}

// --- SoundManager ---

std::shared_ptr<SoundManager::Handle> SoundManager::MakeHandle() {
  auto handle = std::make_shared<Handle>();
  handle->manager_ = engine::RefTo(this);
  return handle;
}

void SoundManager::Awake() {
  // A duplicate returns before it has any source, so its bgmSource stays empty; Update, PlayBgm
  // and StopBgm test for that.
  if (!KeepFirstComponent()) return;
  auto owner = Owner();
  bgmSource = owner->AddComponent<audio::AudioSource>();
  bgmSource->loop = true;
  bgmHandle = MakeHandle();
  for (int channel = 0; channel < cNumChannel; ++channel) {
    auto source = owner->AddComponent<audio::AudioSource>();
    seSources.push_back(source);
    seHandles.emplace_back(MakeHandle(), source);
  }
  seClips = audio::LoadAllClips("Audio/SE");
  bgmClips = audio::LoadAllClips("Audio/BGM");
  seIndexes = IndexByName(seClips);
  bgmIndexes = IndexByName(bgmClips);
}

void SoundManager::Update() {
  if (!bgmSource) return;  // a duplicate on its way out
  bgmSource->mute = volume.mute;
  // The two factors are clamped separately before they are multiplied: a global 0.5 with a channel
  // at 0.5 plays at 0.25.
  bgmSource->volume = Effective(volume.bgm, bgmHandle->volume);
  for (auto& [handle, source] : seHandles) {
    if (!source) continue;
    source->mute = volume.mute;
    source->volume = Effective(volume.se, handle->volume);
  }
  ++frameCounter;
}

std::shared_ptr<SoundManager::Handle> SoundManager::PlayBgm(const std::string& name) {
  // An unknown name arrives as -1, which the index overload answers with null.
  return PlayBgm(GetBgmIndex(name));
}

std::shared_ptr<SoundManager::Handle> SoundManager::PlayBgm(int index) {
  if (!InRange(index, bgmClips.size()) || !bgmSource) return nullptr;
  const auto& clip = bgmClips[index];
  // The running clip keeps its handle untouched, so its current volume and a fade in progress
  // carry on.
  if (bgmSource->clip == clip && bgmSource->IsPlaying()) return bgmHandle;
  bgmSource->Stop();
  bgmSource->clip = clip;
  bgmSource->loop = true;
  bgmSource->Play();
  // Ends a fade begun for the previous clip, which would otherwise go on changing the volume of
  // the new one. The frame is stored afterwards because ResetParams sets it to 0.
  bgmHandle->ResetParams();
  bgmHandle->frame = frameCounter;
  return bgmHandle;
}

void SoundManager::StopBgm() {
  if (!bgmSource) return;
  bgmSource->Stop();
  bgmSource->clip = nullptr;
}

bool SoundManager::IsBgmPlaying() const { return bgmSource && bgmSource->IsPlaying(); }

std::shared_ptr<SoundManager::Handle> SoundManager::PlaySe(const std::string& name) { return PlaySe(GetSeIndex(name)); }

std::shared_ptr<SoundManager::Handle> SoundManager::PlaySe(int index) {
  if (!InRange(index, seClips.size())) return nullptr;
  const auto& clip = seClips[index];
  // Looks for a start of the same clip in this frame before taking a channel, so two requests in
  // one frame sound once and do not use up two channels.
  for (auto& [handle, source] : seHandles)
    if (source && source->clip == clip && handle->frame == frameCounter) return handle;
  for (auto& [handle, source] : seHandles) {
    // A playing channel is passed over and not cut off, so the seventeenth effect at once is
    // dropped.
    if (!source || source->IsPlaying()) continue;
    handle->ResetParams();
    source->clip = clip;
    source->loop = false;
    source->Play();
    handle->frame = frameCounter;
    return handle;
  }
  return nullptr;
}

void SoundManager::StopSe() {
  for (auto& source : seSources) {
    if (!source) continue;
    source->Stop();
    // Without a clip the channel no longer matches the same-frame test in PlaySe, so an effect
    // stopped and requested again within one frame does start again.
    source->clip = nullptr;
  }
}

int SoundManager::GetSeIndex(const std::string& name) const { return Lookup(seIndexes, name, "効果音"); }

int SoundManager::GetBgmIndex(const std::string& name) const { return Lookup(bgmIndexes, name, "BGM"); }

float SoundManager::SEInterval(const std::string& name) const {
  const int index = GetSeIndex(name);
  // A missing name gives -1, fails the range test and yields 0, after Lookup has logged its
  // warning.
  return InRange(index, seClips.size()) ? static_cast<float>(seClips[index]->length) : 0.0f;
}

engine::Ref<audio::AudioSource> SoundManager::SeSource(int channel) const {
  return InRange(channel, seSources.size()) ? seSources[channel] : engine::Ref<audio::AudioSource>();
}
