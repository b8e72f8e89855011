#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything the engine destroys: scene objects and components.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class Lifecycle;
  bool destroyed_ = false;
};

// A non-owning handle. It reports the target as gone once the engine has destroyed it,
// whoever else still holds a handle.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& target) : ptr_(target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.Weak()) {}

  // The target, or nullptr when it is gone. Valid until the end of the current frame.
  T* Get() const {
    auto strong = ptr_.lock();
    if (!strong || strong->IsDestroyed()) return nullptr;
    return strong.get();
  }
  bool Alive() const { return Get() != nullptr; }
  explicit operator bool() const { return Alive(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  // Two handles are equal when they name the same target (or both name nothing).
  bool operator==(const Ref& other) const { return !ptr_.owner_before(other.ptr_) && !other.ptr_.owner_before(ptr_); }

  const std::weak_ptr<T>& Weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

// A handle to `self` of class T, taken from inside one of its own methods.
template <class T>
Ref<T> RefTo(T* self) {
  if (!self) return {};
  return Ref<T>(std::static_pointer_cast<T>(self->shared_from_this()));
}

}  // namespace engine
