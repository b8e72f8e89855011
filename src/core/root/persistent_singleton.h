#pragma once

#include "engine/game_object.h"
#include "engine/scene.h"

// Base of the components that exist once and survive scene changes. T is the derived class.
template <class T>
class PersistentSingleton : public engine::Component {
 public:
  // The registered instance, else the first active T in the loaded scenes; never creates one.
  static engine::Ref<T> Instance() {
    if (!instance.Alive()) instance = engine::FindObjectOfType<T>();
    return instance;
  }

  // Registers this component, or destroys this duplicate's whole scene object.
  bool CheckInstance() {
    if (!instance.Alive()) {
      instance = Self();
      engine::DontDestroyOnLoad(Owner());
      return true;
    }
    if (!(Instance() == Self())) {
      engine::Destroy(Owner());
      return false;
    }
    return true;
  }

 protected:
  void Awake() override { CheckInstance(); }

  // The other duplicate rule, for classes that replace the base hook: a later duplicate loses
  // only this component. Returns true for the one kept, whose object survives scene changes.
  bool KeepFirstComponent() {
    if (!(Instance() == Self())) {
      engine::Destroy(engine::Ref<engine::Component>(Self()));
      return false;
    }
    engine::DontDestroyOnLoad(Owner());
    return true;
  }

 private:
  engine::Ref<T> Self() { return engine::RefTo(static_cast<T*>(this)); }
  static inline engine::Ref<T> instance;
};
