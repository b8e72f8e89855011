#pragma once

#include "engine/ui/geometry.h"

// The toolkit's own colours: the controls' default tints and what the platform draws by itself.
namespace ui::palette {

// A button's tints over its graphic in each state (its normal state leaves the graphic as it is).
inline constexpr Color kButtonHighlighted = Color::Rgb(245, 245, 245);
inline constexpr Color kButtonPressed = Color::Rgb(200, 200, 200);
inline constexpr Color kButtonDisabled = Color::Rgb(200, 200, 200, 0.5f);

// The full-screen ad and its close button.
inline constexpr Color kAdBackdrop{0.05f, 0.05f, 0.08f, 0.95f};
inline constexpr Color kAdClose = Color::Rgb(90, 90, 100);

// What the window shows inside the canvas where nothing is drawn, and the bars beside the canvas.
inline constexpr Color kCanvasBackdrop = Color::Rgb(49, 77, 121);
inline constexpr Color kLetterbox = Color::Black();

}  // namespace ui::palette
