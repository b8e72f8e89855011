#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
using RoutineId = std::uint64_t;

// Behaviour attached to a scene object. The engine calls the hooks; buttons and other
// input call public methods of derived classes.
class Component : public Object {
 public:
  Ref<GameObject> Owner() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  Ref<T> GetComponent() const;

  // Frame-stepped routines: the first step runs inside StartCoroutine. They end when they
  // finish, when stopped, or with this component (destroyed, or its object deactivated).
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Calls `method` after `seconds` of game time, unless cancelled or this component is gone.
  void Invoke(const std::string& methodName, double seconds, std::function<void()> method);
  void CancelInvoke(const std::string& methodName);
  void CancelInvoke();
  bool IsInvoking(const std::string& methodName) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class Lifecycle;
  friend class GameObject;
  std::weak_ptr<GameObject> owner_;
  std::uint64_t order_ = 0;  // registration order, the order of every pass over components
  bool hasUpdate_ = true;    // false when Update is the empty one of this class
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered and OnDisable not yet
  bool started_ = false;
  bool awaitingBatch_ = false;
};

}  // namespace engine
