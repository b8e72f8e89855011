/*
 * Turns pointer events and typed text into control state and change events. A button derives its
 * state from two pointer flags and shows it as a tint. Input fields share one focus reference, so
 * taking focus ends the previous field's edit. Sliders and scroll rects map pointer input to a
 * value or a content offset. Text, value and focus are stored before the matching listeners run,
 * so a listener reads the new state.
 */
#include "engine/ui/controls.h"

#include <algorithm>

#include "base/reset/global_reset.h"
#include "base/text/characters.h"
#include "engine/ui/rect_transform.h"

namespace ui {
namespace {

engine::Ref<InputField>& Focus() {
  static engine::Ref<InputField> focused;
  return focused;
}

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): "é" is the bytes C3 A9 and
// counts as 1.
size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// `s` without the characters that `accepts` refuses.
std::string AcceptedCharacters(const std::string& s, const std::function<bool(std::string_view)>& accepts) {
  std::string out;
  out.reserve(s.size());
  size_t start = 0;
  while (start < s.size()) {
    // A character is its lead byte plus the continuation bytes after it, so `accepts` gets it
    // whole.
    size_t end = start + 1;
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
    const std::string_view character(s.data() + start, end - start);
    if (accepts(character)) out += character;
    start = end;
  }
  return out;
}

}  // namespace

Button::State Button::CurrentState() const {
  if (!interactable) return State::Disabled;
  // pointerDown_ lasts until the up, so a press dragged off the button shows Normal and turns
  // Pressed again when the pointer comes back.
  if (pointerDown_ && pointerInside_) return State::Pressed;
  return pointerInside_ ? State::Highlighted : State::Normal;
}

void Button::OnPointerClick(const PointerEventData&) {
  if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
  pointerDown_ = true;
  ShowState();
}

void Button::OnPointerUp(const PointerEventData&) {
  pointerDown_ = false;
  ShowState();
}

void Button::OnPointerEnter(const PointerEventData&) {
  pointerInside_ = true;
  ShowState();
}

void Button::OnPointerExit(const PointerEventData&) {
  pointerInside_ = false;
  ShowState();
}

void Button::OnEnable() { ShowState(); }

void Button::Update() {
  // With no targetGraphic set, comparing owners spares a component lookup in each frame.
  if (shown_ && shown_->state == CurrentState() && shown_->colors == colors && shown_->target &&
      (targetGraphic ? targetGraphic == shown_->target : shown_->target->Owner().Get() == Owner().Get()))
    return;
  ShowState();
}

void Button::OnDisable() {
  // A disabled button is sent no up or exit, so flags left set here would make it look pressed or
  // highlighted when enabled again.
  pointerDown_ = pointerInside_ = false;
  shown_.reset();
  if (auto target = Target()) target->tint = Color::White();
}

engine::Ref<Graphic> Button::Target() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

void Button::ShowState() {
  auto target = Target();
  // Cleared first: without a target it stays empty, so Update tries again in the next frame.
  shown_.reset();
  if (!target) return;
  shown_ = Shown{CurrentState(), colors, target};
  switch (shown_->state) {
    case State::Normal: target->tint = colors.normalColor; break;
    case State::Highlighted: target->tint = colors.highlightedColor; break;
    case State::Pressed: target->tint = colors.pressedColor; break;
    case State::Disabled: target->tint = colors.disabledColor; break;
  }
}

void InputField::SetTextFromInput(const std::string& typed) {
  // Filtering comes before the limit so that refused characters use up no room: with digits only
  // and a limit of 3, "a1b2c3" gives "123".
  std::string next = characterValidation ? AcceptedCharacters(typed, characterValidation) : typed;
  if (characterLimit > 0 && CharacterCount(next) > static_cast<size_t>(characterLimit))
    next = base::text::FirstCharacters(next, static_cast<size_t>(characterLimit));
  if (next == text) return;
  text = next;
  onValueChanged.Invoke(text);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Focus is given up before the listeners run, and a second call returns above, so onEndEdit runs
  // once per edit.
  focused_ = false;
  if (Focus().Get() == this) Focus() = {};
  onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (!interactable || !IsActiveAndEnabled()) return;
  // The previous field ends its edit first, so its onEndEdit listeners run before this field takes
  // the focus.
  if (auto previous = Focus(); previous && previous.Get() != this) previous->EndEdit();
  focused_ = true;
  Focus() = engine::RefTo(this);
}

engine::Ref<InputField> InputField::FocusedField() {
  auto field = Focus();
  // A field that is inactive or disabled keeps its place in Focus() but is not reported, so keys
  // are not held back for it.
  return field && field->IsActiveAndEnabled() ? field : engine::Ref<InputField>();
}

void Slider::SetValue(float value) {
  // std::clamp needs its bounds in order, so a reversed range also works: minValue 10 and maxValue
  // 0 clamp to 0..10.
  const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke(value_);
}

void Slider::SetFromPointer(const PointerEventData& data) {
  auto rect = GetComponent<RectTransform>();
  if (!rect) return;
  // Undoing the rect's transform makes x run from 0 at the left edge. With a width of 200 and a
  // range of 0 to 10, x = 50 gives 2.5.
  const Vec2 local = rect->LocalToCanvas().Inverse().Apply(data.position);
  const float width = rect->Size().x;
  if (width <= 0) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(local.x / width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& data) { SetFromPointer(data); }
void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data); }

namespace {
float ScrollRange(const RectTransform& view, const RectTransform& content) {
  // How far the content can move: 900 high in a view of 600 gives 300, and content that fits gives
  // 0.
  return std::max(0.0f, content.Size().y - view.Size().y);
}
}  // namespace

float ScrollRect::VerticalNormalizedPosition() const {
  auto view = GetComponent<RectTransform>();
  auto body = content ? content->GetComponent<RectTransform>() : engine::Ref<RectTransform>();
  if (!view || !body) return 1;
  const float range = ScrollRange(*view, *body);
  // Content that fits counts as being at the top; this also avoids dividing by zero below.
  if (range <= 0) return 1;
  return 1 - std::clamp(body->anchoredPosition.y / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  auto view = GetComponent<RectTransform>();
  auto body = content ? content->GetComponent<RectTransform>() : engine::Ref<RectTransform>();
  if (!view || !body) return;
  // The inverse of the getter: with a range of 300, position 0.75 puts the content at y = 75, and
  // 1 puts it at 0.
  body->anchoredPosition.y = (1 - std::clamp(position, 0.0f, 1.0f)) * ScrollRange(*view, *body);
}

void ScrollRect::MoveContentBy(float dy) {
  auto view = GetComponent<RectTransform>();
  auto body = content ? content->GetComponent<RectTransform>() : engine::Ref<RectTransform>();
  if (!vertical || !view || !body) return;
  body->anchoredPosition.y = std::clamp(body->anchoredPosition.y + dy, 0.0f, ScrollRange(*view, *body));
}

void ScrollRect::OnDrag(const PointerEventData& data) { MoveContentBy(data.delta.y); }
// A positive amount lowers the offset, towards the top: 1 moves the content by -60, and the clamp
// stops it at 0.
void ScrollRect::OnScroll(const PointerEventData&, float amount) { MoveContentBy(-amount * 60); }

}  // namespace ui

namespace {
// Drops the shared focus in the State phase, so that no field stays focused across a reset.
const base::GlobalReset kReset{base::ResetPhase::State, [] { ui::Focus() = {}; }};
}  // namespace
