/*
 * Shows item announcements one after another from two lists that advance in step: start steps that
 * fill and open the overlay, and the callers' follow-ups. Enqueue starts an announcement at once
 * when none is showing or due, and otherwise leaves it waiting. StopAnimation only begins the
 * closing; PlayAfterAction must be called when it is finished, and it then schedules the next
 * start and the follow-up. IsPlaying together with the pending start marks the queue as busy.
 */
#include "frame/widgets/item_effect.h"

#include "base/reset/global_reset.h"
#include "frame/pelbin/pelbin_extensions.h"

namespace {

constexpr const char* kIsPlay = "IsPlay";
// Invoke and IsInvoking have to use the same name, or Enqueue would miss a start that is already
// scheduled.
constexpr const char* kDelayAnimPlay = "DelayAnimPlay";
constexpr const char* kDelayEffect = "DelayEffect";

}  // namespace

void ItemEffect::Awake() {
  main = engine::RefTo(this);
  m_IsEffectSpin = false;
  m_Anim = GetComponent<anim::Animator>();
}

void ItemEffect::Update() {
  // At 0.1 degrees per frame a full turn takes 3600 frames.
  if (m_IsEffectSpin && m_SpinObject) m_SpinObject->rotationZ += kSpinDegreesPerFrame;
}

void ItemEffect::PlayAnimation(const std::string& _spritePath, const std::string& _name, const std::string& _title,
                               std::function<void()> _action) {
  Enqueue(
      [this, _spritePath, _name, _title] {
        PelbinExtensions::SetTextureAsync(m_ItemImage, _spritePath, nullptr);
        Show(_name, _title);
      },
      std::move(_action));
}

void ItemEffect::PlayAnimation(std::shared_ptr<const ui::Sprite> _s, const std::string& _name,
                               const std::string& _title, std::function<void()> _action) {
  Enqueue(
      [this, _s, _name, _title] {
        if (m_ItemImage) m_ItemImage->sprite = _s;
        Show(_name, _title);
      },
      std::move(_action));
}

void ItemEffect::PlayAnimation(std::shared_ptr<const ui::Sprite> _s, const std::string& _name,
                               const std::string& _title, const std::string& /*_btnMes*/,
                               std::function<void()> _action) {
  PlayAnimation(std::move(_s), _name, _title, std::move(_action));
}

void ItemEffect::PlayAnimation(std::shared_ptr<const ui::Sprite> _s, const std::string& _name,
                               const std::string& _title, const std::string& /*_getMes*/) {
  // IsPlaying is not set here, so the closing of this announcement on its own leaves the queue and
  // its follow-ups untouched.
  if (m_ItemImage) m_ItemImage->sprite = std::move(_s);
  if (m_ItemName) m_ItemName->text = _name;
  if (m_ItemTitle) m_ItemTitle->text = _title;
  if (m_Anim) m_Anim->SetBool(kIsPlay, true);
  m_IsEffectSpin = true;
}

void ItemEffect::Enqueue(std::function<void()> start, std::function<void()> action) {
  _playList.push_back(std::move(start));
  // While the next waiting one is due to start, a new call only waits behind it.
  if (!IsPlaying && !IsInvoking(kDelayAnimPlay)) DelayAnimPlay();
  // Stored even when empty, because PlayAfterAction takes one entry for each queued announcement
  // that closes; leaving one out would hand later follow-ups to the wrong announcement.
  _afterEventList.push_back(std::move(action));
}

void ItemEffect::Show(const std::string& name, const std::string& title) {
  if (m_ItemName) m_ItemName->text = name;
  if (m_ItemTitle) m_ItemTitle->text = title;
  if (m_Anim) m_Anim->SetBool(kIsPlay, true);
  m_IsEffectSpin = true;
  IsPlaying = true;
}

void ItemEffect::StopAnimation() {
  if (m_Anim) m_Anim->SetBool(kIsPlay, false);
}

void ItemEffect::PlayAfterAction() {
  // Makes a second report of the same closing harmless; it would otherwise use up the follow-up of
  // an announcement still waiting.
  if (!IsPlaying) return;
  IsPlaying = false;
  // If A closes at 1.0 s with B waiting, B's start and A's follow-up are both due at 1.2 s.
  // IsPlaying is false in between, and the pending start is what keeps a new request C behind B.
  if (!_playList.empty()) Invoke(kDelayAnimPlay, kNextDelaySeconds, [this] { DelayAnimPlay(); });
  if (!_afterEventList.empty()) {
    // The follow-up of the announcement that just closed.
    auto action = std::move(_afterEventList.front());
    _afterEventList.erase(_afterEventList.begin());
    Invoke(kDelayEffect, kNextDelaySeconds, [action = std::move(action)] {
      if (action) action();
    });
  }
}

void ItemEffect::DelayAnimPlay() {
  if (_playList.empty()) return;
  auto start = std::move(_playList.front());
  // Removed before it runs, so the list holds only the steps still waiting.
  _playList.erase(_playList.begin());
  start();
}

void ItemEffect::OnAnimationEvent(const std::string& eventName) {
  if (eventName == "PlayAfterAction") PlayAfterAction();
}

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { ItemEffect::main = {}; }};
}  // namespace
