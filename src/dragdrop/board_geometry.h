#pragma once

#include "engine/game_object.h"
#include "engine/ui/geometry.h"
#include "engine/ui/rect_transform.h"

// Positions of board pieces in canvas space (the board's canvases are screen overlays).
namespace dragdrop {

ui::Vec2 WorldPosition(const ui::RectTransform& rect);
void SetWorldPosition(ui::RectTransform& rect, ui::Vec2 position);
// Moves `object` under `parent`, keeping where it is on the canvas.
void SetParentKeepingPosition(const engine::Ref<engine::GameObject>& object,
                              const engine::Ref<engine::GameObject>& parent);
// Puts `object` after its siblings, so it is drawn above them.
void DrawLast(const engine::Ref<engine::GameObject>& object);

}  // namespace dragdrop
