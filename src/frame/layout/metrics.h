#pragma once

#include "engine/ui/geometry.h"

// The sizes the screens share on the 1080 x 1920 canvas.
namespace metrics {

inline constexpr float kHeaderHeight = 190;  // the header bar, at the top of the safe area

inline constexpr ui::Vec2 kPopupButton{480, 130};  // a popup's OK, cancel, close or share
inline constexpr ui::Vec2 kLeadButton{760, 170};   // the one action a screen leads with
inline constexpr ui::Vec2 kWideButton{760, 150};   // a screen's main action below its content
inline constexpr ui::Vec2 kPairButton{440, 110};   // one of two actions side by side, or a step back
inline constexpr ui::Vec2 kSmallButton{300, 90};   // a small extra action

}  // namespace metrics
