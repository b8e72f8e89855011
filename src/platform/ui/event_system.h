#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/geometry.h"
#include "platform/ui/graphic.h"

namespace ui {

// Pointer input, in canvas units. Queued input is delivered in the input step of the next
// frame; Deliver* hands an event over at once (the test driver does so).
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

  static void Queue(const PointerInput& input);
  static void Deliver(const PointerInput& input);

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
