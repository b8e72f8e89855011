#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "desktop/viewport.h"
#include "engine/ui/geometry.h"

namespace desktop {

// Turns SDL's mouse, touch, wheel, keyboard and IME events into UI input: pointer input
// queued on ui::EventSystem in canvas units (mouse buttons are pointers -1, -2, -3 for left,
// right, middle with buttons 0, 1, 2, the mouse moving with none held moves pointer -1; fingers
// are pointers 0, 1, ... in order of touching), typing into the focused ui::InputField, and, with
// no field focused, letter keys queued as typed keys.
class InputBridge {
 public:
  // Window coordinates times these give the drawing's pixels (they differ on dense screens).
  void SetPointScale(float x, float y);
  // Hands one event over; true when it was input.
  bool Handle(const SDL_Event& event, const Viewport& viewport);
  // Keeps SDL's text input on while a field has focus (with the IME's window beside the field),
  // off otherwise.
  void FollowFocus(const Viewport& viewport);
  // What the IME is composing and has not yet put into the field.
  const std::string& Composition() const { return composition_; }

 private:
  ui::Vec2 MouseToCanvas(float x, float y, const Viewport& viewport) const;
  void HandleMouseButton(const SDL_MouseButtonEvent& e, const Viewport& viewport);
  void HandleFinger(const SDL_TouchFingerEvent& e, const Viewport& viewport);
  void HandleKey(const SDL_KeyboardEvent& e);
  void Type(const std::string& typed);

  float pointScaleX_ = 1;
  float pointScaleY_ = 1;
  Uint32 heldButtons_ = 0;  // bit per UI button
  std::map<SDL_FingerID, int> fingers_;
  std::string composition_;
  SDL_Rect inputRect_{};
};

}  // namespace desktop
