/*
 * Makes the two kinds of UI object: a stretched root that carries a Canvas, and a child under a
 * given parent.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/rect_transform.h"

namespace ui {

engine::Ref<engine::GameObject> CreateCanvas(const std::string& name, int sortingOrder) {
  auto object = engine::GameObject::Create(name);
  RectOf(object)->Stretch();
  object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return object;
}

engine::Ref<engine::GameObject> CreateUiObject(const std::string& name, const engine::Ref<engine::GameObject>& parent) {
  auto object = engine::GameObject::Create(name, parent);
  // The result is unused; the call is there to give the object its rect transform.
  RectOf(object);
  return object;
}

}  // namespace ui
