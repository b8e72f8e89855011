/*
 * Runs state machines on game time: a shared registry steps the active animators once per
 * animation phase, and each step moves the current state on, fires the events it passes and then
 * tries the transitions. Event receivers may call back into the animator in the middle of a step,
 * so state entries are counted and a step stops as soon as the count changes. Adding a state is
 * what registers an animator with the engine.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "base/log/log.h"
#include "engine/engine.h"

namespace anim {
namespace {

// Slack for times built up from many steps: ten steps of 0.1 add up to slightly less than 1.0 and
// must still reach the end of a state of length 1.
constexpr double kTimeEpsilon = 1e-6;
// A looping state passes its start at most this many times in one advance; the rest of a
// very long step is dropped.
constexpr int kMaxWrapsPerAdvance = 64;

struct Registry {
  std::vector<engine::Ref<Animator>> animators;
  int installedGeneration = -1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

bool IsFiniteNonNegative(double value) { return std::isfinite(value) && value >= 0; }

}  // namespace

// Reached from every AddState, so it must be cheap to repeat. The first call in a new engine
// generation empties the list and installs the step again; after that, registered_ keeps an
// animator from being listed twice.
void Animator::Register() {
  Registry& r = TheRegistry();
  if (r.installedGeneration != engine::Engine::Generation()) {
    r.installedGeneration = engine::Engine::Generation();
    r.animators.clear();
    registered_ = false;
    engine::Engine::AddSystem(engine::Phase::Animation, [] { StepAll(); });
  }
  if (registered_) return;
  auto self = weak_from_this().lock();
  if (!self) return;  // not owned by the engine: only manual Advance moves it
  r.animators.emplace_back(std::static_pointer_cast<Animator>(self));
  registered_ = true;
}

void Animator::StepAll() {
  auto& animators = TheRegistry().animators;
  std::erase_if(animators, [](const engine::Ref<Animator>& a) { return !a.Alive(); });
  // A receiver may add a state to a new animator, which appends to the registry and would
  // invalidate a loop over it. Animators added this way wait for the next step.
  const auto snapshot = animators;
  for (const auto& animator : snapshot)
    if (animator && animator->IsActiveAndEnabled()) animator->StepFrame();
}

void Animator::StepFrame() {
  const bool enteredThisFrame = enteredFrame_ == engine::Time::FrameCount();
  // A zero step still fires events placed at time 0 and still checks transitions; it just uses up
  // none of the new state's time.
  Advance(enteredThisFrame ? 0.0 : engine::Time::DeltaTime());
}

void Animator::AddState(AnimationState state) {
  if (!IsFiniteNonNegative(state.length)) {
    base::log::Warning("Animator: state \"" + state.name + "\" has an invalid length; using 0");
    state.length = 0;
  }
  // FireEventsUpTo walks the events with a single cursor and stops at the first one that is still
  // ahead, so they must be in time order. The stable sort keeps events with equal times in the
  // order given.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  states_.push_back(std::move(state));
  if (current_ < 0) Enter(0);
  Register();
}

void Animator::AddTransition(AnimationTransition transition) {
  if (transition.trigger.empty() && transition.boolName.empty() && transition.intName.empty()) {
    base::log::Warning("Animator: transition to \"" + transition.to + "\" has no condition; ignored");
    return;
  }
  // A missing target is only a warning, because the state may be added later; TakeTransition looks
  // the name up again each time.
  if (IndexOf(transition.to) < 0) base::log::Warning("Animator: no state named \"" + transition.to + "\"");
  transitions_.push_back(std::move(transition));
}

void Animator::SetTrigger(const std::string& name) {
  triggers_[name] = true;
  triggerHistory_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

bool Animator::IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetInteger(const std::string& name, int value) { ints_[name] = value; }

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::SetFloat(const std::string& name, float value) { floats_[name] = value; }

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Play(const std::string& state) {
  const int index = IndexOf(state);
  if (index < 0) {
    base::log::Warning("Animator: no state named \"" + state + "\"");
    return;
  }
  Enter(index);
}

void Animator::Replay() {
  if (current_ >= 0) Enter(current_);
}

const std::string& Animator::CurrentState() const {
  static const std::string kNone;
  return current_ >= 0 ? states_[current_].name : kNone;
}

double Animator::StateTime() const { return time_; }

bool Animator::IsPlaying() const {
  if (current_ < 0) return false;
  const AnimationState& s = states_[current_];
  return s.loop || time_ + kTimeEpsilon < s.length;
}

const std::vector<std::string>& Animator::TriggerHistory() const { return triggerHistory_; }

void Animator::ClearTriggerHistory() { triggerHistory_.clear(); }

void Animator::Advance(double dt) {
  if (current_ < 0) return;
  const double rate = speed > 0 ? static_cast<double>(speed) : 0.0;  // NaN counts as 0 too
  const double delta = dt > 0 && std::isfinite(dt * rate) ? dt * rate : 0.0;
  // When a receiver has entered a state, transitions wait for the next advance, so that state is
  // not left again at once.
  if (!MoveOn(delta)) return;
  TakeTransition();
}

int Animator::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Enter(int index) {
  current_ = index;
  time_ = 0;
  nextEvent_ = 0;
  // Counts re-entry of the same state too, which comparing current_ alone would miss.
  ++entries_;
  enteredFrame_ = engine::Time::FrameCount();
}

// Walks the step in pieces, each ending at a state's end or at the target time. In a looping state
// of length 1 at time 0.9, a delta of 0.3 gives target 1.2: events up to 1.0 fire, time returns to
// 0, and a second pass fires events up to the leftover 0.2.
bool Animator::MoveOn(double delta) {
  double target = time_ + delta;
  std::size_t hops = 0;
  int wraps = 0;
  for (;;) {
    const double length = states_[current_].length;
    const bool wasAtEnd = time_ + kTimeEpsilon >= length;
    const bool reachesEnd = target + kTimeEpsilon >= length;
    time_ = reachesEnd ? length : target;
    if (!FireEventsUpTo(time_)) return false;
    if (!reachesEnd) return true;

    const AnimationState& state = states_[current_];  // receivers may have added states
    const double leftover = std::max(0.0, target - length);
    if (state.loop) {
      if (length <= 0) return true;  // a looping state without length stays where it is
      time_ = 0;
      nextEvent_ = 0;
      // At the wrap limit the leftover is cut to less than one length, so the next pass is the
      // last: 10.2 left with length 0.5 becomes 0.2.
      target = ++wraps < kMaxWrapsPerAdvance ? leftover : std::fmod(leftover, length);
      continue;
    }
    if (state.next.empty()) return true;  // holds its last frame
    const int next = IndexOf(state.next);
    if (next < 0) {
      // Later advances start at the end already, so the warning is not repeated every frame.
      if (!wasAtEnd) base::log::Warning("Animator: no state named \"" + state.next + "\"");
      return true;
    }
    // With three states, the fourth hop within one advance is refused and the leftover time is
    // dropped.
    if (++hops > states_.size()) return true;  // a ring of empty states: go no further now
    Enter(next);
    target = leftover;
  }
}

bool Animator::FireEventsUpTo(double time) {
  const std::uint64_t entriesBefore = entries_;
  const int state = current_;
  auto owner = Owner();
  while (nextEvent_ < states_[state].events.size() && states_[state].events[nextEvent_].first <= time + kTimeEpsilon) {
    // The name is copied and the cursor moved on before the receivers run, as they may add states
    // or enter another one. Without an owner the events are passed over unheard.
    const std::string name = states_[state].events[nextEvent_].second;
    ++nextEvent_;
    if (!owner) continue;
    for (const auto& component : owner->GetComponents<engine::Component>()) {
      auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component.Get());
      if (receiver && component->IsActiveAndEnabled()) receiver->OnAnimationEvent(name);
      // The cursor now belongs to the newly entered state, so the remaining receivers and events
      // of the old one are skipped.
      if (entries_ != entriesBefore) return false;
    }
  }
  return true;
}

bool Animator::Holds(const AnimationTransition& t) const {
  const std::string& current = states_[current_].name;
  if (!t.from.empty() && t.from != current) return false;
  // A bool or int keeps its value after the transition, so without this test the state would
  // restart on every advance and never progress.
  if (t.from.empty() && t.trigger.empty() && t.to == current) return false;
  if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) return false;
  if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) return false;
  if (!t.intName.empty() && GetInteger(t.intName) != t.intValue) return false;
  return true;
}

void Animator::TakeTransition() {
  for (const auto& t : transitions_) {
    if (!Holds(t)) continue;
    const int target = IndexOf(t.to);
    // Checked before the trigger is erased: a transition without a target state leaves its trigger
    // set for a later one in the list.
    if (target < 0) continue;
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    Enter(target);
    return;
  }
}

}  // namespace anim
