/*
 * Builds and edits the tree of scene objects. Parents own their children through shared pointers
 * and children point back weakly, while a root sits in its scene's root list and reaches the scene
 * through its own pointer. Changes to activity, parentage and components are recorded here, then
 * passed to Lifecycle, which runs the hooks that follow from them. Destroy only queues its target
 * on the world.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

Ref<GameObject> GameObject::Create(std::string name, Ref<GameObject> parent) {
  auto object = std::make_shared<GameObject>();
  object->name_ = std::move(name);
  if (auto p = parent.Weak().lock(); p && !p->IsDestroyed()) {
    object->parent_ = p;
    p->children_.push_back(object);
  } else {
    // An expired or destroyed parent lands here too, so the object becomes a root.
    auto scene = TheWorld().activeScene;
    object->scene_ = scene;
    scene->roots_.push_back(object);
  }
  return Ref<GameObject>(object);
}

bool GameObject::ActiveInHierarchy() const {
  if (IsDestroyed() || !activeSelf_) return false;
  auto parent = parent_.lock();
  return !parent || parent->ActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Marked before the OnDisable hooks run, so a routine started by such a hook is not caught by
  // this pass.
  if (!active) Lifecycle::StopRoutinesIn(*this);
  Lifecycle::RefreshTree(*this);
}

void GameObject::SetParent(Ref<GameObject> parent) {
  auto self = std::static_pointer_cast<GameObject>(shared_from_this());
  auto newParent = parent.Weak().lock();
  for (auto p = newParent; p; p = p->parent_.lock())
    if (p == self) return;  // would make a cycle
  // Read while the old parent link still stands: RootScene climbs it, so a child becoming a root
  // stays in its old root's scene.
  const auto scene = newParent ? newParent->RootScene() : RootScene();
  Lifecycle::Detach(*this);
  scene_ = scene;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(self);
  } else {
    parent_.reset();
    if (scene) scene->roots_.push_back(self);
  }
  Lifecycle::RefreshTree(*this);
}

std::vector<Ref<GameObject>> GameObject::Children() const {
  std::vector<Ref<GameObject>> out;
  for (const auto& c : children_)
    if (!c->IsDestroyed()) out.emplace_back(c);
  return out;
}

Ref<GameObject> GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  std::shared_ptr<GameObject> found;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // For "a/b" the first pass looks for "a" and leaves "b". The first live match is followed,
    // with no return to a same-named sibling; an empty path finds nothing.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    found.reset();
    for (const auto& c : current->children_)
      if (!c->IsDestroyed() && c->name_ == part) {
        found = c;
        break;
      }
    if (!found) return {};
    current = found.get();
  }
  return Ref<GameObject>(found);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (auto p = parent_.lock(); p; p = p->parent_.lock()) path = p->name_ + "/" + path;
  return path;
}

std::shared_ptr<Scene> GameObject::RootScene() const {
  const GameObject* root = this;
  std::shared_ptr<GameObject> holder;
  while (auto p = root->parent_.lock()) {
    // Holding the ancestor keeps the raw root pointer valid during the climb.
    holder = p;
    root = holder.get();
  }
  return root->scene_.lock();
}

std::string GameObject::SceneName() const {
  auto scene = RootScene();
  return scene ? scene->Name() : std::string();
}

void GameObject::Attach(std::shared_ptr<Component> component, bool hasUpdate) {
  component->owner_ = std::static_pointer_cast<GameObject>(shared_from_this());
  component->hasUpdate_ = hasUpdate;
  components_.push_back(component);
  // Comes last, since it may run Awake and OnEnable at once, and SetLive reads hasUpdate_.
  Lifecycle::Register(component);
}

void Destroy(const Ref<GameObject>& object) {
  if (auto o = object.Weak().lock(); o && !o->IsDestroyed()) TheWorld().pendingDestroy.push_back(o);
}

void Destroy(const Ref<Component>& component) {
  if (auto c = component.Weak().lock(); c && !c->IsDestroyed()) TheWorld().pendingDestroy.push_back(c);
}

void DontDestroyOnLoad(const Ref<GameObject>& object) {
  auto o = object.Weak().lock();
  if (!o || o->IsDestroyed()) return;
  while (auto p = o->Parent().Weak().lock()) o = p;
  Lifecycle::MoveRootToScene(*o, TheWorld().persistentScene);
}

}  // namespace engine
