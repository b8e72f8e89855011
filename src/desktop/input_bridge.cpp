/*
 * Turns SDL events into pointer, key and text input for the UI. Handle converts positions to
 * canvas units and queues pointer events, with the held buttons and the finger table tying moves
 * and releases to their presses. Text and editing keys go to the focused field; with none focused,
 * letter keys are queued instead. Unfinished IME text is kept in composition_, which holds keys
 * back from the field, and FollowFocus switches SDL's text input to match the focus.
 */
#include "desktop/input_bridge.h"

#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace desktop {
namespace {

using Kind = ui::EventSystem::Kind;

// SDL's button to the UI's (0 left, 1 right, 2 middle); -1 for others.
int UiButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Left, right and middle become -1, -2 and -3, which cannot collide with finger ids, as those
// count up from 0.
int MousePointer(int button) { return -1 - button; }

void Queue(Kind kind, int pointerId, int button, ui::Vec2 position, float scroll = 0) {
  ui::EventSystem::PointerInput input;
  input.kind = kind;
  input.pointerId = pointerId;
  input.button = button;
  input.position = position;
  input.scroll = scroll;
  ui::EventSystem::Queue(input);
}

// Steps back over UTF-8 continuation bytes, then drops the lead byte: "aあ" has 4 bytes, end moves
// from 4 to 2 and one byte, "a", is left. An empty string stays empty.
std::string WithoutLastCharacter(const std::string& s) {
  size_t end = s.size();
  while (end > 0 && (static_cast<unsigned char>(s[end - 1]) & 0xC0) == 0x80) --end;
  return s.substr(0, end > 0 ? end - 1 : 0);
}

}  // namespace

void InputBridge::SetPointScale(float x, float y) {
  // A scale that is not positive becomes 1, since FollowFocus divides by it.
  pointScaleX_ = x > 0 ? x : 1;
  pointScaleY_ = y > 0 ? y : 1;
}

ui::Vec2 InputBridge::MouseToCanvas(float x, float y, const Viewport& viewport) const {
  return viewport.ToCanvas(x * pointScaleX_, y * pointScaleY_);
}

bool InputBridge::Handle(const SDL_Event& event, const Viewport& viewport) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;  // touch, handled as fingers
      HandleMouseButton(event.button, viewport);
      return true;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      const ui::Vec2 at =
          MouseToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), viewport);
      // Each held button is a pointer of its own, so one motion with left and right held queues
      // two moves, for -1 and -2.
      for (int button = 0; button < 3; ++button)
        if (heldButtons_ & (1u << button)) Queue(Kind::Move, MousePointer(button), button, at);
      if (heldButtons_ == 0) Queue(Kind::Move, MousePointer(0), 0, at);  // hovering
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
      // A flipped wheel reports the opposite sign, so it is negated to give one direction on every
      // setup.
      const float amount =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
      const ui::Vec2 at =
          MouseToCanvas(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY), viewport);
      Queue(Kind::Scroll, MousePointer(0), 0, at, amount);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event.tfinger, viewport); return true;
    case SDL_TEXTINPUT:
      // Committed text ends the composition, so later keys reach the field again.
      composition_.clear();
      Type(event.text.text);
      return true;
    case SDL_TEXTEDITING: composition_ = event.edit.text; return true;
    case SDL_KEYDOWN: HandleKey(event.key); return true;
    default: return false;
  }
}

void InputBridge::HandleMouseButton(const SDL_MouseButtonEvent& e, const Viewport& viewport) {
  const int button = UiButton(e.button);
  if (button < 0) return;
  const ui::Vec2 at = MouseToCanvas(static_cast<float>(e.x), static_cast<float>(e.y), viewport);
  const Uint32 bit = 1u << button;
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    heldButtons_ |= bit;
    Queue(Kind::Down, MousePointer(button), button, at);
  } else if (heldButtons_ & bit) {
    heldButtons_ &= ~bit;
    Queue(Kind::Up, MousePointer(button), button, at);
  }
}

void InputBridge::HandleFinger(const SDL_TouchFingerEvent& e, const Viewport& viewport) {
  // SDL gives finger positions as fractions of the window, so they are multiplied by the pixel
  // size and the point scale is not used.
  const ui::Vec2 at = viewport.ToCanvas(e.x * viewport.pixelWidth, e.y * viewport.pixelHeight);
  if (e.type == SDL_FINGERDOWN) {
    auto inUse = [&](int id) {
      for (const auto& [finger, pointer] : fingers_)
        if (pointer == id) return true;
      return false;
    };
    // Takes the lowest free id: with fingers 0 and 1 down, lifting 0 lets the next finger be 0
    // again.
    int id = 0;
    while (inUse(id)) ++id;
    fingers_[e.fingerId] = id;
    Queue(Kind::Down, id, 0, at);
    return;
  }
  auto it = fingers_.find(e.fingerId);
  // A finger whose press was not recorded has no pointer id and is ignored.
  if (it == fingers_.end()) return;
  Queue(e.type == SDL_FINGERUP ? Kind::Up : Kind::Move, it->second, 0, at);
  if (e.type == SDL_FINGERUP) fingers_.erase(it);
}

namespace {

// A letter key typed with no field focused: "a" to "z", capitals with shift or caps lock. A held
// key types once; shortcuts with ctrl, alt or the system key type nothing.
void QueueLetterKey(const SDL_KeyboardEvent& e) {
  const SDL_Keycode sym = e.keysym.sym;
  if (e.repeat || sym < SDLK_a || sym > SDLK_z || (e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return;
  // Shift and caps lock cancel each other out: with both on, the letter is small.
  const bool capital = ((e.keysym.mod & KMOD_SHIFT) != 0) != ((e.keysym.mod & KMOD_CAPS) != 0);
  const char letter = static_cast<char>((capital ? 'A' : 'a') + (sym - SDLK_a));
  ui::EventSystem::QueueKey({std::string(1, letter)});
}

}  // namespace

void InputBridge::HandleKey(const SDL_KeyboardEvent& e) {
  auto field = ui::InputField::FocusedField();
  if (!field) {
    QueueLetterKey(e);
    return;
  }
  if (!composition_.empty()) return;  // keys while composing belong to the IME
  switch (e.keysym.sym) {
    case SDLK_BACKSPACE: field->SetTextFromInput(WithoutLastCharacter(field->text)); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: field->EndEdit(); break;
    case SDLK_v:
      if (e.keysym.mod & KMOD_CTRL) {
        // SDL hands over ownership of the clipboard text, so it is freed after Type has copied it
        // into the field.
        if (char* pasted = SDL_GetClipboardText()) {
          Type(pasted);
          SDL_free(pasted);
        }
      }
      break;
    default: break;
  }
}

// Typed and pasted text is appended at the end of the field's text, and dropped when no field has
// focus.
void InputBridge::Type(const std::string& typed) {
  if (auto field = ui::InputField::FocusedField(); field && !typed.empty())
    field->SetTextFromInput(field->text + typed);
}

// Matches SDL's text input to the focus as it is now, so it has to be called again after the focus
// or the layout changes.
void InputBridge::FollowFocus(const Viewport& viewport) {
  auto field = ui::InputField::FocusedField();
  if (!field) {
    composition_.clear();
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    return;
  }
  if (auto rect = field->GetComponent<ui::RectTransform>()) {
    SDL_Rect area = viewport.ToPixelRect(rect->CanvasBounds());
    // The reverse of MouseToCanvas: SDL wants window points, so with a scale of 2, pixel 300
    // becomes 150.
    area.x = static_cast<int>(area.x / pointScaleX_);
    area.y = static_cast<int>(area.y / pointScaleY_);
    area.w = static_cast<int>(area.w / pointScaleX_);
    area.h = static_cast<int>(area.h / pointScaleY_);
    // SDL is told only when the area differs from the last one sent, so repeated calls cost
    // little.
    if (!SDL_RectEquals(&area, &inputRect_)) {
      inputRect_ = area;
      SDL_SetTextInputRect(&area);
    }
  }
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

}  // namespace desktop
