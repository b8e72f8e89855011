#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/geometry.h"
#include "engine/ui/graphic.h"
#include "frame/sound/sound_types.h"

// Building blocks of every screen and popup on the 1080 x 1920 portrait canvas.
namespace screen_layout {

// Popups draw above every scene canvas.
constexpr int kPopupSortingOrder = 100;

struct Frame {
  engine::Ref<engine::GameObject> root;   // named after the template's address, with the canvas
  engine::Ref<engine::GameObject> panel;  // "Panel", centred, above the full-screen "Dimmer"
};

struct LabeledButton {
  engine::Ref<engine::GameObject> object;
  engine::Ref<ui::Button> button;
  engine::Ref<ui::Text> label;  // "Label" inside the button
};

// The height `text` needs when wrapped to `width`, one line per paragraph at least.
float WrappedHeight(const std::string& text, int fontSize, float width);

// The root with its canvas, a dimmer that blocks every touch below it, and a centred panel.
Frame CreateFrame(const std::string& address, ui::Vec2 panelSize);

// A text placed at `anchor` of `parent` (centre offset `position`).
engine::Ref<ui::Text> AddText(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                              const std::string& text, int fontSize, ui::Vec2 anchor, ui::Vec2 size, ui::Vec2 position,
                              ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter);
// A picture area that does not take touches.
engine::Ref<ui::Image> AddImage(const engine::Ref<engine::GameObject>& parent, const std::string& name, ui::Vec2 anchor,
                                ui::Vec2 size, ui::Vec2 position);
// A button with its label and the "buttontap" click.
LabeledButton AddButton(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                        const std::string& label, ui::Vec2 anchor, ui::Vec2 size, ui::Vec2 position, ui::Color color);
// A horizontal slider 0..1: a track that takes the touches, the fill in `color` and a round
// handle at the value.
engine::Ref<ui::Slider> AddSlider(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                  ui::Vec2 anchor, ui::Vec2 size, ui::Vec2 position, ui::Color color);
// A one-line entry: a framed box that takes the touches, its text in "Text" (plain, never rich),
// and `placeholder` while it is empty.
engine::Ref<ui::InputField> AddInputField(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                          const std::string& placeholder, int fontSize, ui::Vec2 anchor, ui::Vec2 size,
                                          ui::Vec2 position);
// An input field that shows one "●" per character typed.
engine::Ref<ui::InputField> AddPasswordField(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                             const std::string& placeholder, int fontSize, ui::Vec2 anchor,
                                             ui::Vec2 size, ui::Vec2 position);
// The "×" button "Close" at the panel's upper-right corner, with the "buttonclose" click.
engine::Ref<ui::Button> AddCornerClose(const engine::Ref<engine::GameObject>& panel);
// The click a button plays (given one when it has none).
void SetClickSound(const engine::Ref<ui::Button>& button, ButtonSoundType type);
// For a button whose own action plays an effect.
void RemoveClickSound(const engine::Ref<ui::Button>& button);
// A scroll view "Scroll" filling `parent` within the insets, with the text in "Content/Body".
engine::Ref<ui::Text> AddScrollText(const engine::Ref<engine::GameObject>& parent, const std::string& text,
                                    int fontSize, float left, float bottom, float right, float top);

}  // namespace screen_layout
