#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "engine/ui/event.h"
#include "engine/ui/geometry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/palette.h"
#include "engine/ui/pointer.h"

namespace ui {

// The tints a button gives its target graphic in each of its states.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = palette::kButtonHighlighted;
  Color pressedColor = palette::kButtonPressed;
  Color disabledColor = palette::kButtonDisabled;

  friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

// A pressable control: a click (down and up on it) runs `onClick`'s listeners in order. Its
// state shows as a tint on its target graphic.
class Button : public engine::Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  // Disabled while not interactable; pressed while a pointer that went down on it is over it
  // (letting go there clicks); highlighted while a pointer is over it.
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Event<> onClick;
  bool interactable = true;
  ColorBlock colors;
  engine::Ref<Graphic> targetGraphic;  // unset: the graphic on the button's own object

  State CurrentState() const;
  void OnPointerClick(const PointerEventData& data) override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void Update() override;  // follows `interactable`, which callers set directly
  void OnDisable() override;

 private:
  engine::Ref<Graphic> Target() const;
  void ShowState();

  bool pointerDown_ = false;
  bool pointerInside_ = false;
  // What the tint last shown came from: a frame re-applies it only when one of them changed.
  struct Shown {
    State state = State::Normal;
    ColorBlock colors;
    engine::Ref<Graphic> target;
  };
  std::optional<Shown> shown_;
};

// A one-line text entry. Typing goes through SetTextFromInput, which drops the characters
// that `characterValidation` refuses and then applies the limit.
class InputField : public engine::Component, public IPointerClickHandler {
 public:
  std::string text;
  int characterLimit = 0;  // characters (not bytes); 0 = none
  // Given one UTF-8 character; unset accepts every character.
  std::function<bool(std::string_view character)> characterValidation;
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
