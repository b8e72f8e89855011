#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/event.h"
#include "platform/ui/pointer.h"

namespace ui {

// A pressable control: a click (down and up on it) runs `onClick`'s listeners in order.
class Button : public engine::Component, public IPointerClickHandler {
 public:
  Event<> onClick;
  bool interactable = true;
  void OnPointerClick(const PointerEventData& data) override;
};

// A one-line text entry. Typing goes through SetTextFromInput, which applies the limit.
class InputField : public engine::Component, public IPointerClickHandler {
 public:
  std::string text;
  int characterLimit = 0;  // characters (not bytes); 0 = none
  bool interactable = true;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  void SetTextFromInput(const std::string& typed);
  void EndEdit();
  bool Focused() const { return focused_; }
  void OnPointerClick(const PointerEventData& data) override;

  // The field that keyboard text goes to, if any.
  static engine::Ref<InputField> FocusedField();

 private:
  bool focused_ = false;
};

class Slider : public engine::Component, public IPointerDownHandler, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  Event<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped to the range; listeners run when the value changes.
  void SetValue(float value);
  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  void SetFromPointer(const PointerEventData& data);
  float value_ = 0;
};

// A scrolling viewport; `content` moves inside it. Normalised position 1 is the top.
class ScrollRect : public engine::Component, public IDragHandler, public IScrollHandler {
 public:
  engine::Ref<engine::GameObject> content;
  bool vertical = true;
  bool horizontal = false;

  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  void OnDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data, float amount) override;

 private:
  void MoveContentBy(float dy);
};

}  // namespace ui
