/*
 * Filters pointer events by platform, stores the pointer's position on the board and starts or
 * ends the object's drag.
 */
#include "dragdrop/object_events.h"

#include "dragdrop/drag_drop_manager.h"

void ObjectEvents::Awake() { OS = GetComponent<ObjectSettings>(); }

// The handler's own board comes first, then its object's, then the shared one.
engine::Ref<DragDropManager> ObjectEvents::Manager() const {
  if (DDM) return DDM;
  return OS && OS->DDM ? OS->DDM : DragDropManager::DDM;
}

bool ObjectEvents::Counts(const ui::PointerEventData& data) const {
  const auto manager = Manager();
  if (!manager) return false;
  return manager->TargetPlatform == DragDropManager::Platforms::PC ? data.button == 0 : data.pointerId == 0;
}

void ObjectEvents::OnPointerDown(const ui::PointerEventData& data) {
  if (!OS || OS->OnReturning || !Counts(data)) return;
  // The position must be stored first, as BeginDragging may measure the grab offset from it.
  Manager()->PointerPosition = data.position;
  OS->PointerDown("User");
}

void ObjectEvents::OnDrag(const ui::PointerEventData& data) {
  if (OS && OS->PDown && Counts(data)) Manager()->PointerPosition = data.position;
}

void ObjectEvents::OnPointerUp(const ui::PointerEventData& data) {
  if (!OS || !Counts(data)) return;
  Manager()->PointerPosition = data.position;
  OS->PointerUp();
}
