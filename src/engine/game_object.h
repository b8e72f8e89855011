#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {

class Scene;

// A node of a scene: a name, an active flag, a parent, children and components.
class GameObject : public Object {
 public:
  // A new object: a child of `parent`, or a root of the active scene.
  static Ref<GameObject> Create(std::string name, Ref<GameObject> parent = {});

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Ref<GameObject> Parent() const { return Ref<GameObject>(parent_.lock()); }
  // Moves this object under `parent`, or to the roots of its scene when `parent` is empty.
  void SetParent(Ref<GameObject> parent);
  std::vector<Ref<GameObject>> Children() const;
  // The descendant at a '/'-separated path of names relative to this object.
  Ref<GameObject> Find(std::string_view path) const;
  // Names from the root down to this object, joined by '/'.
  std::string Path() const;
  std::string SceneName() const;

  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args);
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

 private:
  friend class Lifecycle;
  void Attach(std::shared_ptr<Component> component, bool hasUpdate);
  // False when T keeps the empty Update of Component, so the frame loop can pass it by.
  template <class T>
  static constexpr bool OverridesUpdate() {
    return !requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
  }
  std::shared_ptr<Scene> RootScene() const;
  template <class T>
  void Collect(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  bool activeSelf_ = true;
  std::weak_ptr<GameObject> parent_;
  std::weak_ptr<Scene> scene_;  // set on roots; descendants belong to their root's scene
  std::vector<std::shared_ptr<GameObject>> children_;
  bool holdsDestroyed_ = false;  // children_ has destroyed entries left to drop
  std::vector<std::shared_ptr<Component>> components_;
};

// Destruction takes effect at the end of the current frame, after everything else in it.
void Destroy(const Ref<GameObject>& object);
void Destroy(const Ref<Component>& component);
// Keeps the object's root across scene changes.
void DontDestroyOnLoad(const Ref<GameObject>& object);

template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  Attach(component, OverridesUpdate<T>());
  return Ref<T>(component);
}

template <class T>
Ref<T> GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !typed->IsDestroyed()) return Ref<T>(typed);
  return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> out;
  for (const auto& c : components_)
    if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !typed->IsDestroyed()) out.emplace_back(typed);
  return out;
}

template <class T>
void GameObject::Collect(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  for (const auto& c : components_) {
    if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !typed->IsDestroyed()) {
      out.emplace_back(typed);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    if (child->IsDestroyed()) continue;
    child->Collect(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  Collect(out, includeInactive, true);
  return out.empty() ? Ref<T>() : out.front();
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  Collect(out, includeInactive, false);
  return out;
}

template <class T>
Ref<T> Component::GetComponent() const {
  auto owner = owner_.lock();
  return owner ? owner->GetComponent<T>() : Ref<T>();
}

}  // namespace engine
