/*
 * Refits the width on each update, so it follows text changes.
 */
#include "battle/board/tile_width_fit.h"

#include "engine/ui/rect_transform.h"

void TileWidthFit::Update() {
  if (!text) return;
  ui::RectOf(Owner())->sizeDelta.x = text->PreferredWidth() + 2 * padding;
}
