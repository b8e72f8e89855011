#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"

namespace anim {

// A component on the same object that hears the animator's named events (an animation
// event calls a method of that name, e.g. "AfterCB").
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& eventName) = 0;
};

// One state of an animator: how long it plays, the events fired at given times, and where it
// goes when it ends (stays on its last frame when `next` is empty and `loop` is off).
struct AnimationState {
  std::string name{};
  double length = 0;  // seconds at speed 1
  bool loop = false;
  std::string next{};
  std::vector<std::pair<double, std::string>> events{};  // time in seconds -> event name
};

// A condition that moves the animator from `from` ("" = any state) to `to`. Every condition
// that is named must hold; a transition naming none never fires. A transition from any state
// that waits only on a bool or an int does not re-enter `to` while `to` is current; one with a
// trigger restarts it.
struct AnimationTransition {
  std::string from{};
  std::string to{};
  std::string trigger{};   // fires when this trigger is set ("" = none)
  std::string boolName{};  // or when this bool...
  bool boolValue = true;   // ...has this value
  std::string intName{};   // or when this int...
  int intValue = 0;        // ...equals this value
};

// A state machine of named states, advanced by the engine's animation step with game time.
// Templates define its states and transitions in code.
//
// One advance first moves the current state on (firing the events it passes, looping or
// moving to `next` at its end), then takes the first transition, in the order added, whose
// conditions hold; a trigger is used up by the transition it fires. A state entered by Play,
// Replay or AddState starts moving in the animation step of the frame after the one it was
// entered in.
class Animator : public engine::Component {
 public:
  float speed = 1.0f;  // below 0 counts as 0

  void AddState(AnimationState state);  // the first state added is the entry state
  void AddTransition(AnimationTransition transition);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  bool IsTriggerSet(const std::string& name) const;  // set and not yet used up

  // Starts `state` from its beginning; Replay() restarts the current state.
  void Play(const std::string& state);
  void Replay();
  const std::string& CurrentState() const;
  double StateTime() const;  // seconds into the current state
  bool IsPlaying() const;    // the current state has not reached its end
  // Every trigger set since the last Clear (tests read what a screen asked of its animator).
  const std::vector<std::string>& TriggerHistory() const;
  void ClearTriggerHistory();

  // Advances by `dt` seconds of game time times `speed` (the engine's animation step calls it).
  void Advance(double dt);

 private:
  int IndexOf(const std::string& name) const;  // -1 when no state has that name
  void Enter(int index);
  // Moves the current state by `delta` state seconds; false when an event receiver changed
  // the state, which ends this advance.
  bool MoveOn(double delta);
  bool FireEventsUpTo(double time);
  void TakeTransition();
  bool Holds(const AnimationTransition& transition) const;
  void StepFrame();  // one animation step of the engine
  void Register();
  static void StepAll();

  std::vector<AnimationState> states_;
  std::vector<AnimationTransition> transitions_;
  std::map<std::string, bool> triggers_;
  std::map<std::string, bool> bools_;
  std::map<std::string, int> ints_;
  std::map<std::string, float> floats_;
  std::vector<std::string> triggerHistory_;

  int current_ = -1;  // index into states_
  double time_ = 0;
  std::size_t nextEvent_ = 0;  // first event of the current pass not yet fired
  std::uint64_t entries_ = 0;  // counts state entries, to notice changes made by receivers
  std::int64_t enteredFrame_ = -1;
  bool registered_ = false;
};

}  // namespace anim
