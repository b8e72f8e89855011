#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/driver.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "support/engine_fixture.h"
#include "support/temporary_assets.h"

// A fresh engine with a temporary assets root; opens popups as the game does.
class PopupFixture : public EngineFixture {
 protected:
  // Opens `key`, lets the copy be made and returns the component handed over.
  template <class T>
  engine::Ref<T> OpenPopup(Popups key) {
    engine::Ref<T> handed;
    int calls = 0;
    PelbinExtensions::Open<T>(key, [&](engine::Ref<T> popup) {
      ++calls;
      handed = popup;
    });
    engine::Engine::Step();
    EXPECT_EQ(calls, 1) << PopupAddress(key);
    return handed;
  }

  // Whether a tap at the centre of `object` reaches it (nothing covers it).
  static bool Reachable(const engine::Ref<engine::GameObject>& object) {
    auto rect = object ? object->GetComponent<ui::RectTransform>() : engine::Ref<ui::RectTransform>();
    if (!rect) return false;
    auto hit = ui::EventSystem::Raycast(rect->CanvasBounds().Center());
    for (auto o = hit ? hit->Owner() : engine::Ref<engine::GameObject>(); o; o = o->Parent())
      if (o == object) return true;
    return false;
  }

  TemporaryAssets assets_;
};
