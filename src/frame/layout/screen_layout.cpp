/*
 * Builds screens out of nested helpers: each Add function creates an object under the given
 * parent, places its rectangle, attaches components and returns what the caller goes on to adjust.
 * AddButton and AddInputField make their labels through AddText, while AddCornerClose and
 * AddPasswordField alter what those two return. Sliders and input fields also get a view component
 * that copies the control's state into its visuals. Siblings created later lie above earlier ones,
 * so the order of creation matters.
 */
#include "frame/layout/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/input_field_view.h"
#include "frame/layout/palette.h"
#include "frame/layout/slider_view.h"
#include "frame/widgets/button_sound.h"

namespace screen_layout {
namespace {

// Height of a line relative to the font size: 60 at size 40. If the text were drawn with wider
// spacing than this, scroll content would come out too short.
constexpr float kLineSpacing = 1.5f;

}  // namespace

// Estimates each paragraph's lines as its unwrapped width over the wrap width, rounded up. A
// paragraph 900 wide in a width of 400 takes ceil(2.25) = 3 lines, which at size 40 makes 180. The
// width must be above zero.
float WrappedHeight(const std::string& text, int fontSize, float width) {
  int lines = 0;
  size_t start = 0;
  // With <=, an empty text still counts one line and "a\n" counts two. The loop ends because a
  // failed find is clamped to the size, which puts start one past it.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const float lineWidth = ui::TextMeasurer::Current().Width(text.substr(start, end - start), fontSize);
    lines += std::max(1, static_cast<int>(std::ceil(lineWidth / width)));
    start = end + 1;
  }
  return static_cast<float>(lines) * static_cast<float>(fontSize) * kLineSpacing;
}

Frame CreateFrame(const std::string& address, ui::Vec2 panelSize) {
  Frame frame;
  frame.root = ui::CreateCanvas(address, kPopupSortingOrder);
  // Made before the panel so that it lies beneath it. Its image is left taking raycasts, unlike
  // AddImage's, and so stops touches meant for the screens below.
  auto dimmer = ui::CreateUiObject("Dimmer", frame.root);
  ui::RectOf(dimmer)->Stretch();
  dimmer->AddComponent<ui::Image>()->color = palette::kDimmer;
  frame.panel = ui::CreateUiObject("Panel", frame.root);
  ui::RectOf(frame.panel)->Place({0.5f, 0.5f}, panelSize);
  frame.panel->AddComponent<ui::Image>()->color = palette::kPanel;
  return frame;
}

engine::Ref<ui::Text> AddText(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                              const std::string& text, int fontSize, ui::Vec2 anchor, ui::Vec2 size, ui::Vec2 position,
                              ui::TextAnchor alignment) {
  auto object = ui::CreateUiObject(name, parent);
  ui::RectOf(object)->Place(anchor, size, position);
  auto label = object->AddComponent<ui::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = palette::kText;
  return label;
}

engine::Ref<ui::Image> AddImage(const engine::Ref<engine::GameObject>& parent, const std::string& name, ui::Vec2 anchor,
                                ui::Vec2 size, ui::Vec2 position) {
  auto object = ui::CreateUiObject(name, parent);
  ui::RectOf(object)->Place(anchor, size, position);
  auto image = object->AddComponent<ui::Image>();
  image->raycastTarget = false;
  image->preserveAspect = true;
  return image;
}

LabeledButton AddButton(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                        const std::string& label, ui::Vec2 anchor, ui::Vec2 size, ui::Vec2 position, ui::Color color) {
  LabeledButton out;
  out.object = ui::CreateUiObject(name, parent);
  ui::RectOf(out.object)->Place(anchor, size, position);
  out.object->AddComponent<ui::Image>()->color = color;
  out.button = out.object->AddComponent<ui::Button>();
  out.object->AddComponent<ButtonSound>();
  // The label covers the whole button and centres its text there, so long captions have only the
  // button's own size to fit in.
  out.label = AddText(out.object, "Label", label, 48, {0.5f, 0.5f}, size, {0, 0});
  out.label->color = palette::kButtonText;
  return out;
}

engine::Ref<ui::Slider> AddSlider(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                  ui::Vec2 anchor, ui::Vec2 size, ui::Vec2 position, ui::Color color) {
  auto object = ui::CreateUiObject(name, parent);
  ui::RectOf(object)->Place(anchor, size, position);
  object->AddComponent<ui::Image>()->color = palette::kSliderTrack;
  auto slider = object->AddComponent<ui::Slider>();

  auto fill = ui::CreateUiObject("Fill", object);
  auto fillRect = ui::RectOf(fill);
  fillRect->Stretch();
  // Zero width until SliderView first runs; from then on this anchor carries the value.
  fillRect->anchorMax.x = 0;
  auto fillImage = fill->AddComponent<ui::Image>();
  fillImage->color = color;
  fillImage->raycastTarget = false;

  auto handle = ui::CreateUiObject("Handle", object);
  // A 600 x 24 slider gets a 48 x 48 handle, which overhangs the track by 12 above and below.
  const float diameter = size.y * 2;
  ui::RectOf(handle)->Place({0, 0.5f}, {diameter, diameter});
  auto handleImage = handle->AddComponent<ui::Image>();
  handleImage->color = color;
  // Like the fill, the handle lets touches through to the track object, which holds the slider.
  handleImage->raycastTarget = false;
  handleImage->preserveAspect = true;

  auto view = object->AddComponent<SliderView>();
  view->slider = slider;
  view->fill = fillRect;
  view->handle = ui::RectOf(handle);
  return slider;
}

engine::Ref<ui::InputField> AddInputField(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                          const std::string& placeholder, int fontSize, ui::Vec2 anchor, ui::Vec2 size,
                                          ui::Vec2 position) {
  auto object = ui::CreateUiObject(name, parent);
  ui::RectOf(object)->Place(anchor, size, position);
  object->AddComponent<ui::Image>()->color = palette::kFieldFrame;
  auto field = object->AddComponent<ui::InputField>();

  auto box = ui::CreateUiObject("Box", object);
  ui::RectOf(box)->Stretch(4, 4, 4, 4);
  auto boxImage = box->AddComponent<ui::Image>();
  boxImage->color = palette::kField;
  boxImage->raycastTarget = false;

  // 48 narrower than the field and centred, which leaves 24 free on each side.
  auto label =
      AddText(object, "Text", "", fontSize, {0.5f, 0.5f}, {size.x - 48, size.y}, {0, 0}, ui::TextAnchor::MiddleLeft);
  // Typed characters such as "<b>" must appear as they are instead of acting as markup.
  label->richText = false;
  label->wrap = false;

  auto view = object->AddComponent<InputFieldView>();
  view->field = field;
  view->label = label;
  view->placeholder = placeholder;
  view->textColor = palette::kText;
  view->placeholderColor = palette::kPlaceholderText;
  return field;
}

engine::Ref<ui::InputField> AddPasswordField(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                             const std::string& placeholder, int fontSize, ui::Vec2 anchor,
                                             ui::Vec2 size, ui::Vec2 position) {
  auto field = AddInputField(parent, name, placeholder, fontSize, anchor, size, position);
  // The view sits on the field's own object, where AddInputField put it. Masking affects the label
  // alone; the field's text remains the real password.
  field->Owner()->GetComponent<InputFieldView>()->masked = true;
  return field;
}

engine::Ref<ui::Button> AddCornerClose(const engine::Ref<engine::GameObject>& panel) {
  // The centre lies 70 in from both edges, so a button 110 wide keeps a margin of 70 - 55 = 15.
  auto close = AddButton(panel, "Close", "×", {1, 1}, {110, 110}, {-70, -70}, palette::kCornerClose).button;
  SetClickSound(close, ButtonSoundType::buttonclose);
  return close;
}

void SetClickSound(const engine::Ref<ui::Button>& button, ButtonSoundType type) {
  if (!button) return;
  auto sound = button->GetComponent<ButtonSound>();
  if (!sound) sound = button->Owner()->AddComponent<ButtonSound>();
  sound->_type = type;
}

void RemoveClickSound(const engine::Ref<ui::Button>& button) {
  if (!button) return;
  if (auto sound = button->GetComponent<ButtonSound>()) engine::Destroy(sound);
}

engine::Ref<ui::Text> AddScrollText(const engine::Ref<engine::GameObject>& parent, const std::string& text,
                                    int fontSize, float left, float bottom, float right, float top) {
  auto view = ui::CreateUiObject("Scroll", parent);
  auto viewRect = ui::RectOf(view);
  // Must come before Size() is read below, since the wrap width follows from these insets; the
  // parent needs its final size by now too.
  viewRect->Stretch(left, bottom, right, top);
  view->AddComponent<ui::Image>()->color = palette::kScrollBack;  // takes the drags
  view->AddComponent<ui::RectMask>();
  auto scroll = view->AddComponent<ui::ScrollRect>();

  constexpr float kPadding = 32;
  const float textWidth = viewRect->Size().x - 2 * kPadding;
  auto content = ui::CreateUiObject("Content", view);
  // Fixed here from the text passed in: a caller that later changes the returned label's text has
  // to resize "Content" as well.
  ui::RectOf(content)->StretchAlongTop(WrappedHeight(text, fontSize, textWidth) + 2 * kPadding);
  scroll->content = content;

  auto body = ui::CreateUiObject("Body", content);
  ui::RectOf(body)->Stretch(kPadding, kPadding, kPadding, kPadding);
  auto label = body->AddComponent<ui::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = ui::TextAnchor::UpperLeft;
  // WrappedHeight measured the raw string, so tags have to be drawn as text for the height to
  // match.
  label->richText = false;
  label->color = palette::kText;
  return label;
}

}  // namespace screen_layout
