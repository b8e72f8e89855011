/*
 * Takes components through Awake, OnEnable, Start, Update, OnDisable and OnDestroy, and carries
 * out queued destruction. Refresh compares what a component should be with what it is and runs the
 * hooks for the difference; SetLive keeps the world's live, awaitingStart and updating lists in
 * step. The Run passes walk snapshots of those lists. DestroyPending marks its targets destroyed
 * first and compacts the child and root lists once at the end.
 */
#include <algorithm>

#include "engine/world.h"

namespace engine {

AwakeBatch::AwakeBatch() { Lifecycle::BeginAwakeBatch(); }
AwakeBatch::~AwakeBatch() { Lifecycle::EndAwakeBatch(); }

void Lifecycle::Register(const std::shared_ptr<Component>& component) {
  World& w = TheWorld();
  component->order_ = w.nextComponentOrder++;
  if (w.awakeBatchDepth > 0) {
    // While this flag is set Refresh passes the component by, so activity changes inside the batch
    // run none of its hooks.
    component->awaitingBatch_ = true;
    w.awaitingAwake.push_back(component);
    return;
  }
  Refresh(*component);
}

void Lifecycle::Refresh(Component& c) {
  if (c.IsDestroyed() || c.awaitingBatch_) return;
  auto owner = c.owner_.lock();
  if (!owner || owner->IsDestroyed()) return;
  const bool active = owner->ActiveInHierarchy();
  if (active && !c.awoken_) {
    // Set before the hook, so a Refresh reached from inside Awake does not run Awake a second
    // time. The live flag below is likewise set before its hook.
    c.awoken_ = true;
    c.Awake();
    if (c.IsDestroyed()) return;
  }
  const bool shouldLive = c.awoken_ && active && c.enabled_;
  if (shouldLive && !c.live_) {
    SetLive(c, true);
    c.OnEnable();
  } else if (!shouldLive && c.live_) {
    SetLive(c, false);
    c.OnDisable();
  }
}

void Lifecycle::RefreshTree(GameObject& object) {
  // Walks copies, because hooks may add or remove components and children; the copied pointers
  // also keep the entries alive.
  auto components = object.components_;
  for (auto& c : components) Refresh(*c);
  auto children = object.children_;
  for (auto& child : children)
    if (!child->IsDestroyed()) RefreshTree(*child);
}

void Lifecycle::BeginAwakeBatch() { ++TheWorld().awakeBatchDepth; }

void Lifecycle::EndAwakeBatch() {
  World& w = TheWorld();
  // Batches nest: with two open, the inner one only lowers the depth to 1, and the outer one
  // releases the components.
  if (--w.awakeBatchDepth > 0) return;
  while (!w.awaitingAwake.empty()) {
    // Moved out before any hook runs, since a hook may open a batch of its own and fill the list
    // again.
    auto batch = std::move(w.awaitingAwake);
    w.awaitingAwake.clear();
    // The whole batch is unflagged before the first Awake, so a hook that activates a later member
    // gets it refreshed at once instead of ignored.
    for (auto& weak : batch)
      if (auto c = weak.lock()) c->awaitingBatch_ = false;
    for (auto& weak : batch)
      if (auto c = weak.lock()) Refresh(*c);
  }
}

void Lifecycle::SetLive(Component& c, bool live) {
  c.live_ = live;
  World& w = TheWorld();
  if (!live) {
    w.live.erase(c.order_);
    // A component disabled before its Start leaves this list, and enters it again when it next
    // goes live because started_ is still false.
    w.awaitingStart.erase(c.order_);
    w.updating.erase(c.order_);
    return;
  }
  auto self = std::static_pointer_cast<Component>(c.shared_from_this());
  w.live.emplace(c.order_, self);
  if (!c.started_) w.awaitingStart.emplace(c.order_, self);
  if (c.hasUpdate_) w.updating.emplace(c.order_, self);
}

namespace {

// The list's components as they are now, so that hooks may change the list meanwhile.
std::vector<std::shared_ptr<Component>> Snapshot(ComponentList& list) {
  std::vector<std::shared_ptr<Component>> out;
  out.reserve(list.size());
  for (auto it = list.begin(); it != list.end();) {
    if (auto c = it->second.lock()) {
      out.push_back(std::move(c));
      ++it;
    } else {
      // Entries whose component has expired are dropped along the way; the returned pointers keep
      // the others alive until the pass ends.
      it = list.erase(it);
    }
  }
  return out;
}

}  // namespace

void Lifecycle::RunStarts() {
  for (auto& c : Snapshot(TheWorld().awaitingStart)) {
    // Checked again for each component, as an earlier Start in this pass may have disabled a later
    // one. Components that go live during the pass are not in the snapshot and wait for the next
    // one.
    if (c->started_ || !c->live_ || c->IsDestroyed()) continue;
    c->started_ = true;
    TheWorld().awaitingStart.erase(c->order_);
    c->Start();
  }
}

void Lifecycle::RunUpdates() {
  for (auto& c : Snapshot(TheWorld().updating))
    if (c->started_ && c->live_ && !c->IsDestroyed()) c->Update();
}

void Lifecycle::RunPause(bool paused) {
  for (auto& c : Snapshot(TheWorld().live))
    if (c->live_ && !c->IsDestroyed()) c->OnApplicationPause(paused);
}

void Lifecycle::StopRoutinesOf(const Component& component) {
  for (auto& r : TheWorld().routines) {
    auto owner = r->owner.lock();
    // Only marks the routine and leaves the list as it is. Routines whose owner has expired are
    // marked as well.
    if (!owner || owner.get() == &component) r->stopped = true;
  }
}

void Lifecycle::StopRoutinesIn(GameObject& object) {
  for (auto& c : object.components_) StopRoutinesOf(*c);
  for (auto& child : object.children_) StopRoutinesIn(*child);
}

void Lifecycle::DestroyComponentNow(Component& c) {
  if (c.IsDestroyed()) return;
  if (c.live_) {
    SetLive(c, false);
    c.OnDisable();
  }
  // A component that never awoke gets no OnDestroy. The destroyed mark follows the hooks, so
  // handles to the component still resolve inside them, and routines are stopped last to include
  // those the hooks started.
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
  StopRoutinesOf(c);
  for (auto& d : TheWorld().delayed) {
    auto owner = d.owner.lock();
    if (!owner || owner.get() == &c) d.cancelled = true;
  }
}

void Lifecycle::DestroyObjectNow(GameObject& object) {
  if (object.IsDestroyed()) return;
  // Keeps the object alive to the end, even if a hook releases the last other pointer to it.
  auto keepAlive = std::static_pointer_cast<GameObject>(object.shared_from_this());
  auto components = object.components_;
  for (auto& c : components) DestroyComponentNow(*c);
  auto children = object.children_;
  for (auto& child : children) DestroyObjectNow(*child);
  // Set after the components and children are done, so their hooks can still reach this object
  // through a handle.
  object.destroyed_ = true;
  Detach(object);
  object.components_.clear();
  object.children_.clear();
}

void Lifecycle::Discard(GameObject& object) {
  // Runs no hooks and leaves the lists alone; the marks alone make outstanding handles report
  // their targets as gone.
  for (auto& c : object.components_) c->destroyed_ = true;
  for (auto& child : object.children_) Discard(*child);
  object.destroyed_ = true;
}

// Takes the object out of its parent's or scene's list but leaves parent_ and scene_ for the
// caller to update.
void Lifecycle::Detach(GameObject& object) {
  auto parent = object.parent_.lock();
  auto scene = parent ? nullptr : object.scene_.lock();
  // A destroyed object stays in its list until the destruction is over, which then drops
  // every destroyed entry in one pass instead of one pass per object.
  if (object.IsDestroyed()) {
    World& w = TheWorld();
    // The flag queues each parent once: destroying 100 children of one parent leads to a single
    // pass over its list.
    if (parent && !parent->holdsDestroyed_) {
      parent->holdsDestroyed_ = true;
      w.parentsToCompact.push_back(parent);
    } else if (scene && !scene->holdsDestroyed_) {
      scene->holdsDestroyed_ = true;
      w.scenesToCompact.push_back(scene);
    }
    return;
  }
  auto self = std::static_pointer_cast<GameObject>(object.shared_from_this());
  auto remove = [&](std::vector<std::shared_ptr<GameObject>>& list) {
    std::erase_if(list, [&](const auto& o) { return o == self; });
  };
  if (parent) {
    remove(parent->children_);
  } else if (scene) {
    remove(scene->roots_);
  }
}

void Lifecycle::DropDestroyed() {
  World& w = TheWorld();
  auto destroyed = [](const std::shared_ptr<GameObject>& o) { return o->IsDestroyed(); };
  // Taken first, so that whatever the released objects' destructors do cannot change the lists walked.
  auto parents = std::move(w.parentsToCompact);
  w.parentsToCompact.clear();
  for (auto& weak : parents)
    if (auto parent = weak.lock()) {
      parent->holdsDestroyed_ = false;
      std::erase_if(parent->children_, destroyed);
    }
  auto scenes = std::move(w.scenesToCompact);
  w.scenesToCompact.clear();
  for (auto& weak : scenes)
    if (auto scene = weak.lock()) {
      scene->holdsDestroyed_ = false;
      std::erase_if(scene->roots_, destroyed);
    }
}

void Lifecycle::MoveRootToScene(GameObject& root, const std::shared_ptr<Scene>& scene) {
  if (root.scene_.lock() == scene) return;
  auto self = std::static_pointer_cast<GameObject>(root.shared_from_this());
  Detach(root);
  root.scene_ = scene;
  scene->roots_.push_back(self);
}

void Lifecycle::DestroyPending() {
  World& w = TheWorld();
  // Hooks may call Destroy again; those targets go into the emptied list and are handled by
  // another round of this loop.
  while (!w.pendingDestroy.empty()) {
    auto pending = std::move(w.pendingDestroy);
    w.pendingDestroy.clear();
    for (auto& weak : pending) {
      auto target = weak.lock();
      // Skips a target queued twice, or one already destroyed along with its parent.
      if (!target || target->IsDestroyed()) continue;
      if (auto object = std::dynamic_pointer_cast<GameObject>(target)) {
        DestroyObjectNow(*object);
      } else if (auto component = std::dynamic_pointer_cast<Component>(target)) {
        DestroyComponentNow(*component);
        if (auto owner = component->owner_.lock())
          std::erase_if(owner->components_, [&](const auto& c) { return c == component; });
      }
    }
  }
  DropDestroyed();
}

}  // namespace engine
