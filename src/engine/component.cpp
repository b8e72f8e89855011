/*
 * Lets a component switch itself on and off, run routines and schedule delayed calls. Routines and
 * calls are stored in the world with a weak link to their component, and the frame loop runs them.
 * Stopping or cancelling just marks an entry; the loop removes it later, so both may be used while
 * the lists are being walked.
 */
#include "engine/component.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

Ref<GameObject> Component::Owner() const { return Ref<GameObject>(owner_.lock()); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Lifecycle::Refresh(*this);
}

bool Component::IsActiveAndEnabled() const { return live_ && !IsDestroyed(); }

// Returns 0 when nothing was started.
RoutineId Component::StartCoroutine(Routine routine) {
  if (IsDestroyed() || !routine.Valid()) return 0;
  auto owner = owner_.lock();
  if (!owner || !owner->ActiveInHierarchy()) return 0;  // an inactive object runs no routine
  World& w = TheWorld();
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = w.nextRoutineId++;
  entry->owner = std::static_pointer_cast<Component>(shared_from_this());
  entry->routine = std::move(routine);
  // The entry lives on the heap, so this reference stays good if the first step starts more
  // routines and the list grows.
  RoutineEntry& e = *entry;
  w.routines.push_back(std::move(entry));
  e.routine.Resume();
  ArmWait(e);
  return e.id;
}

void Component::StopCoroutine(RoutineId id) {
  for (auto& r : TheWorld().routines)
    if (r->id == id) r->stopped = true;
}

void Component::StopAllCoroutines() { Lifecycle::StopRoutinesOf(*this); }

void Component::Invoke(const std::string& methodName, double seconds, std::function<void()> method) {
  if (IsDestroyed()) return;
  World& w = TheWorld();
  DelayedCall call;
  call.owner = std::static_pointer_cast<Component>(shared_from_this());
  call.name = methodName;
  // Negative delays count as 0. A call with no delay made during Update still runs in the same
  // frame, as delayed calls come after the updates.
  call.dueTime = w.time + std::max(0.0, seconds);
  call.order = w.nextDelayedOrder++;
  call.method = std::move(method);
  w.delayed.push_back(std::move(call));
}

void Component::CancelInvoke(const std::string& methodName) {
  // A component that is gone locks to null and so never matches.
  for (auto& d : TheWorld().delayed)
    if (d.owner.lock().get() == this && d.name == methodName) d.cancelled = true;
}

void Component::CancelInvoke() {
  for (auto& d : TheWorld().delayed)
    if (d.owner.lock().get() == this) d.cancelled = true;
}

bool Component::IsInvoking(const std::string& methodName) const {
  for (const auto& d : TheWorld().delayed)
    if (!d.cancelled && d.owner.lock().get() == this && d.name == methodName) return true;
  return false;
}

}  // namespace engine
