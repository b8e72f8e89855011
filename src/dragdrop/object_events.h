#pragma once

#include "dragdrop/object_settings.h"
#include "engine/ui/pointer.h"

// Turns the UI toolkit's pointer events on a draggable object into pick-up, follow and release.
class ObjectEvents : public engine::Component,
                     public ui::IPointerDownHandler,
                     public ui::IPointerUpHandler,
                     public ui::IDragHandler {
 public:
  engine::Ref<ObjectSettings> OS;
  engine::Ref<DragDropManager> DDM;

  void OnPointerDown(const ui::PointerEventData& data) override;
  void OnPointerUp(const ui::PointerEventData& data) override;
  void OnDrag(const ui::PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<DragDropManager> Manager() const;
  bool Counts(const ui::PointerEventData& data) const;
};
