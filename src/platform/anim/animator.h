#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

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
  std::string name;
  double length = 0;  // seconds at speed 1
  bool loop = false;
  std::string next;
  std::vector<std::pair<double, std::string>> events;  // time in seconds -> event name
};

// A condition that moves the animator from `from` ("" = any state) to `to`.
struct AnimationTransition {
  std::string from;
  std::string to;
  std::string trigger;                     // fires when this trigger is set ("" = none)
  std::string boolName;                    // or when this bool...
  bool boolValue = true;                   // ...has this value
  std::string intName;                     // or when this int...
  int intValue = 0;                        // ...equals this value
};

// A state machine of named states, advanced by the engine's animation step with game time.
// Templates define its states and transitions in code.
class Animator : public engine::Component {
 public:
  float speed = 1.0f;

  void AddState(AnimationState state);            // the first state added is the entry state
  void AddTransition(AnimationTransition transition);

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

  // Starts `state` from its beginning; Replay() restarts the current state.
  void Play(const std::string& state);
  void Replay();
  const std::string& CurrentState() const;
  double StateTime() const;          // seconds into the current state
  bool IsPlaying() const;            // the current state has not reached its end
  // Every trigger set since the last Clear (tests read what a screen asked of its animator).
  const std::vector<std::string>& TriggerHistory() const;
  void ClearTriggerHistory();

  // Advances by `dt` seconds of game time times `speed` (the engine's animation step calls it).
  void Advance(double dt);
};

}  // namespace anim
