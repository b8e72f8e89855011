/*
 * Feeds hand-made SDL events to the input bridge and checks what the UI on a canvas makes of them.
 * The small builders fill in SDL events, and the fixture passes them to the bridge with a viewport
 * that turns window pixels into canvas units. Clicks, wheel turns and letter keys take effect when
 * the engine steps its next frame, while text for a focused field shows in the field at once. The
 * bridge keeps state between events, such as the fingers that are down, the text being composed
 * and the point scale, so the order of the events in a test matters.
 */
#include "desktop/input_bridge.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Ref;
using ::testing::ElementsAre;

namespace {

// Records every pointer that goes down on it as "id/button".
class PressLog : public engine::Component, public ui::IPointerDownHandler {
 public:
  // In order of arrival; the tests read pointer numbering from this sequence.
  std::vector<std::string> presses;
  void OnPointerDown(const ui::PointerEventData& data) override {
    presses.push_back(std::to_string(data.pointerId) + "/" + std::to_string(data.button));
  }
};

// The device id in `which` tells a real mouse from the one SDL makes up for touches,
// SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.button.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, so 0.5 is the middle whatever the
// window's size.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Builds key-down events; a non-zero repeat marks one that comes from holding the key.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.key.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// Records every typed key it hears.
class KeyLog : public engine::Component, public ui::IKeyHandler {
 public:
  std::vector<std::string> keys;
  void OnKey(const std::string& character) override { keys.push_back(character); }
};

// Typed and composing text sit in different members of the SDL_Event union, so the type decides
// which buffer is filled. The event starts zeroed and the copy leaves out the last byte, which
// keeps the text terminated.
SDL_Event TextEvent(Uint32 type, const char* text) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_TEXTINPUT)
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
  else
    std::strncpy(e.edit.text, text, sizeof(e.edit.text) - 1);
  return e;
}

class DesktopInput : public EngineFixture {
 protected:
  // A 540 x 960 window: half a pixel per canvas unit, no bars.
  const desktop::Viewport viewport_ = desktop::Viewport::Fit(540, 960);
  desktop::InputBridge bridge_;

  // Also expects the bridge to claim the event, even when nothing in the UI reacts to it. Events
  // it should refuse, or that need another viewport, go to Handle directly.
  void Send(const SDL_Event& e) { EXPECT_TRUE(bridge_.Handle(e, viewport_)); }
  // Down and up arrive within one frame; the step then delivers them, so the click count can be
  // read right after.
  void Click(int x, int y) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    Send(MouseButton(SDL_MOUSEBUTTONUP, x, y));
    engine::Engine::Step();
  }

  // A button of 200 x 100 canvas units centred at `center`, counting its clicks.
  Ref<GameObject> MakeButton(const Ref<GameObject>& canvas, ui::Vec2 center, int* clicks) {
    // The anchor at the canvas's lower left corner makes `center` a plain canvas position. The
    // listener keeps the `clicks` pointer, so the counter must live as long as the button can be
    // clicked.
    auto object = ui::CreateUiObject("Button", canvas);
    ui::RectOf(object)->Place({0, 0}, {200, 100}, center);
    object->AddComponent<ui::Image>();
    object->AddComponent<ui::Button>()->onClick.AddListener([clicks] { ++*clicks; });
    return object;
  }
};

}  // namespace

TEST_F(DesktopInput, MouseClicksLandInCanvasUnitsAndNeedDownAndUpOnTheButton) {
  auto canvas = ui::CreateCanvas("Canvas");
  int clicks = 0;
  MakeButton(canvas, {540, 1440}, &clicks);  // window pixels x 220..320, y 215..265
  // Canvas y grows upwards and pixel rows downwards: pixel (270, 240) is x 270 * 2 = 540 and y
  // 1920 - 240 * 2 = 1440, the button's centre.
  Click(270, 240);
  EXPECT_EQ(clicks, 1);
  Click(270, 720);  // canvas (540, 480): nothing there
  EXPECT_EQ(clicks, 1);
  // The press starts on the button but the pointer leaves before the release, so this must not
  // count as a click.
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240));
  SDL_Event away{};
  away.motion.type = SDL_MOUSEMOTION;
  away.motion.x = 270;
  away.motion.y = 600;
  Send(away);
  Send(MouseButton(SDL_MOUSEBUTTONUP, 270, 600));
  engine::Engine::Step();
  EXPECT_EQ(clicks, 1);
  // Mouse events that SDL makes up from touches are left to the finger events.
  EXPECT_FALSE(
      bridge_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), viewport_));
}

TEST_F(DesktopInput, TheMouseMovingWithNoButtonHeldHighlightsTheButtonUnderIt) {
  auto canvas = ui::CreateCanvas("Canvas");
  int clicks = 0;
  auto button = MakeButton(canvas, {540, 1440}, &clicks)->GetComponent<ui::Button>();  // pixels 220..320, 215..265
  SDL_Event move{};
  move.motion.type = SDL_MOUSEMOTION;
  move.motion.x = 270;
  move.motion.y = 240;
  Send(move);
  engine::Engine::Step();
  EXPECT_EQ(button->CurrentState(), ui::Button::State::Highlighted);
  // Row 600 is canvas y 720, below the button's 1390 to 1490.
  move.motion.y = 600;
  Send(move);
  engine::Engine::Step();
  EXPECT_EQ(button->CurrentState(), ui::Button::State::Normal);
}

TEST_F(DesktopInput, ButtonsAndFingersBecomePointersOfTheirOwn) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto pad = ui::CreateUiObject("Pad", canvas);
  ui::RectOf(pad)->Stretch();
  pad->AddComponent<ui::Image>();
  auto log = pad->AddComponent<PressLog>();

  // The right and middle buttons get the fixed pointers -2 and -3, while fingers are numbered from
  // 0. Finger 77 takes 0 and finger 12 takes 1; once 77 lifts, 0 is free again for finger 90. All
  // of this is sent before one step, so the log also shows that quick presses within a frame are
  // neither merged nor reordered.
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT));
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_MIDDLE));
  Send(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 12, 0.2f, 0.2f));
  Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 90, 0.7f, 0.7f));  // takes the freed pointer 0
  engine::Engine::Step();
  EXPECT_THAT(log->presses, ElementsAre("-2/1", "-3/2", "0/0", "1/0", "0/0"));

  int clicks = 0;
  // Fingers 12 and 90 and two mouse buttons are still down, so this tap has to work beside other
  // held pointers. The button is created after the pad and lies over it at the centre.
  MakeButton(canvas, {540, 960}, &clicks);
  Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  engine::Engine::Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopInput, LetterboxedWindowsMapThroughTheBars) {
  // The height limits the scale: 960 / 1920 = 0.5, so the canvas is 1080 * 0.5 = 540 pixels wide
  // and (1000 - 540) / 2 = 230 remain on either side.
  const auto wide = desktop::Viewport::Fit(1000, 960);  // canvas 540 wide, bars of 230
  const ui::Vec2 center = wide.ToCanvas(500, 480);
  EXPECT_FLOAT_EQ(center.x, 540);
  EXPECT_FLOAT_EQ(center.y, 960);
  const ui::Vec2 corner = wide.ToCanvas(230, 960);
  EXPECT_FLOAT_EQ(corner.x, 0);
  EXPECT_FLOAT_EQ(corner.y, 0);
  // The way back for the canvas's upper right corner: 230 + 1080 * 0.5 = 770, in pixel row 0.
  const SDL_FPoint back = wide.ToPixels({1080, 1920});
  EXPECT_FLOAT_EQ(back.x, 770);
  EXPECT_FLOAT_EQ(back.y, 0);

  // A dense screen: window points are half the drawing's pixels.
  auto canvas = ui::CreateCanvas("Canvas");
  int clicks = 0;
  MakeButton(canvas, {540, 960}, &clicks);
  const auto dense = desktop::Viewport::Fit(1080, 1920);
  // Point (270, 480) becomes pixel (540, 960), the button's centre. Unscaled it would be canvas
  // (270, 1440), well off the button.
  bridge_.SetPointScale(2, 2);
  bridge_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480), dense);
  bridge_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 270, 480), dense);
  engine::Engine::Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopInput, WheelScrollsTheViewUnderTheMouse) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto view = ui::CreateUiObject("View", canvas);
  ui::RectOf(view)->Stretch();
  view->AddComponent<ui::Image>();
  auto content = ui::CreateUiObject("Content", view);
  ui::RectOf(content)->Place({0.5f, 1}, {1080, 4000});
  auto scroll = view->AddComponent<ui::ScrollRect>();
  scroll->content = content;
  // Starting halfway leaves room to scroll both ways, so neither end of the range cuts the
  // movement short.
  scroll->SetVerticalNormalizedPosition(0.5f);
  const float before = ui::RectOf(content)->anchoredPosition.y;

  SDL_Event wheel{};
  wheel.wheel.type = SDL_MOUSEWHEEL;
  // A turn of 2 moves the content by 120 canvas units, 60 for each unit of the wheel. Scrolling
  // towards the top lowers the content, so its y falls.
  wheel.wheel.preciseY = 2;  // up: towards the top
  wheel.wheel.mouseX = 270;
  wheel.wheel.mouseY = 480;
  Send(wheel);
  engine::Engine::Step();
  EXPECT_FLOAT_EQ(ui::RectOf(content)->anchoredPosition.y, before - 120);
  // With the flipped flag the same positive value means the opposite direction, which brings the
  // content back to where it started.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Send(wheel);
  engine::Engine::Step();
  EXPECT_FLOAT_EQ(ui::RectOf(content)->anchoredPosition.y, before);
}

TEST_F(DesktopInput, TypingGoesIntoTheFocusedFieldAndEnterEndsTheEdit) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto object = ui::CreateUiObject("Name", canvas);
  ui::RectOf(object)->Place({0, 0}, {600, 100}, {540, 960});
  object->AddComponent<ui::Image>();
  auto field = object->AddComponent<ui::InputField>();
  field->characterLimit = 4;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });

  // This text must be dropped, not kept for later: no "x" turns up in the field once it has focus.
  Send(TextEvent(SDL_TEXTINPUT, "x"));  // no field has focus yet
  Click(270, 480);
  ASSERT_TRUE(field->Focused());
  Send(TextEvent(SDL_TEXTINPUT, "あい"));
  // Text still being composed stays in the bridge and does not enter the field until it is
  // committed.
  Send(TextEvent(SDL_TEXTEDITING, "か"));
  EXPECT_EQ(bridge_.Composition(), "か");
  Send(Key(SDLK_BACKSPACE));  // the IME's own while it composes
  Send(Key(SDLK_RETURN));
  EXPECT_EQ(field->text, "あい");
  EXPECT_TRUE(field->Focused());
  // Committed text ends the composition. The field holds two characters, so two of these three
  // still fit.
  Send(TextEvent(SDL_TEXTINPUT, "かきく"));
  EXPECT_EQ(bridge_.Composition(), "");
  EXPECT_EQ(field->text, "あいかき");  // the limit of four characters
  // Removes a whole character, not a byte: a kana takes three bytes in UTF-8.
  Send(Key(SDLK_BACKSPACE));
  EXPECT_EQ(field->text, "あいか");
  Send(Key(SDLK_RETURN));
  EXPECT_FALSE(field->Focused());
  EXPECT_THAT(ended, ElementsAre("あいか"));
  // With the edit over, keys no longer change the text.
  Send(Key(SDLK_BACKSPACE));
  EXPECT_EQ(field->text, "あいか");
}

TEST_F(DesktopInput, LetterKeysWithNoFieldFocusedReachTheKeyHandlersInTheNextFrame) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto log = canvas->AddComponent<KeyLog>();
  const struct {
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
  } typed[] = {
      {SDLK_a, KMOD_NONE, 0},      {SDLK_q, KMOD_LSHIFT, 0},
      {SDLK_z, KMOD_CAPS, 0},      {SDLK_m, KMOD_CAPS | KMOD_RSHIFT, 0},
      {SDLK_b, KMOD_NONE, 1},   // a held key types once
      {SDLK_c, KMOD_LCTRL, 0},  // shortcuts type nothing
      {SDLK_d, KMOD_LALT, 0},      {SDLK_1, KMOD_NONE, 0},
      {SDLK_RETURN, KMOD_NONE, 0},
  };
  // Shift and caps lock each give a capital, and together they cancel out, so m with both stays
  // small. The digit and Return are claimed by the bridge but reach no key handler.
  for (const auto& key : typed) Send(Key(key.key, key.mod, key.repeat));
  EXPECT_TRUE(log->keys.empty()) << "queued until the frame's input step";
  engine::Engine::Step();
  EXPECT_THAT(log->keys, ElementsAre("a", "Q", "Z", "m"));
}

TEST_F(DesktopInput, AFocusedFieldKeepsTheLetterKeysFromTheKeyHandlers) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto log = canvas->AddComponent<KeyLog>();
  auto object = ui::CreateUiObject("Name", canvas);
  ui::RectOf(object)->Place({0, 0}, {600, 100}, {540, 960});
  object->AddComponent<ui::Image>();
  auto field = object->AddComponent<ui::InputField>();
  Click(270, 480);
  ASSERT_TRUE(field->Focused());
  // A focused field gets its letters as SDL_TEXTINPUT, so the key press itself must not reach the
  // handlers as well.
  Send(Key(SDLK_a));
  engine::Engine::Step();
  EXPECT_TRUE(log->keys.empty());
}
