#pragma once

#include <concepts>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// Setters for parts a screen may not have: each does nothing when its target is gone.
namespace screen_layout {

inline void SetText(const engine::Ref<ui::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Shows or hides the object that holds `component`.
template <class T>
requires std::derived_from<T, engine::Component>
void SetShown(const engine::Ref<T>& component, bool shown) {
  if (component) component->Owner()->SetActive(shown);
}

}  // namespace screen_layout
