#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/geometry.h"
#include "engine/ui/graphic.h"

namespace ui {

// A component that hears the keys typed while no text field has focus.
class IKeyHandler {
 public:
  virtual ~IKeyHandler() = default;
  // `character` is what the key types: "a", or "A" with shift.
  virtual void OnKey(const std::string& character) = 0;
};

// Pointer input, in canvas units, and typed keys. Queued input is delivered in the input step of
// the next frame, in the order queued; Deliver* hands an event over at once (the test driver
// does so).
class EventSystem {
 public:
  enum class Kind { Down, Move, Up, Scroll };
  struct PointerInput {
    Kind kind = Kind::Down;
    int pointerId = -1;
    int button = 0;
    Vec2 position;
    float scroll = 0;
  };

  struct KeyInput {
    std::string character;
  };

  static void Queue(const PointerInput& input);
  static void Deliver(const PointerInput& input);
  static void QueueKey(const KeyInput& input);
  // Every active IKeyHandler hears the key, in drawing order; none while a text field has focus,
  // since the field takes the typing.
  static void DeliverKey(const KeyInput& input);

  // Every drawn graphic, in drawing order: canvases by sorting order, then hierarchy order.
  static std::vector<engine::Ref<Graphic>> DrawOrder();
  // The top-most graphic at `point` whose raycast target is on, inside every clipping mask above it.
  static engine::Ref<Graphic> Raycast(Vec2 point);
  // Drops every pointer's state (a new world).
  static void Reset();
};

// Clips its descendants to its own rectangle, for drawing and for hits.
class RectMask : public engine::Component {};

}  // namespace ui
