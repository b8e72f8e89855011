#include "study/exercises/grid_layout.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

void GridLayout::Arrange(const std::vector<engine::Ref<engine::GameObject>>& items) const {
  const int perRow = std::max(1, columns);
  int index = 0;
  for (const auto& item : items) {
    if (!item) continue;
    const int row = index / perRow;
    const int column = index % perRow;
    auto rect = ui::RectOf(item);
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->sizeDelta = cellSize;
    rect->localScale = {1, 1};
    rect->anchoredPosition = {padding + static_cast<float>(column) * (cellSize.x + spacing.x),
                              -(padding + static_cast<float>(row) * (cellSize.y + spacing.y))};
    ++index;
  }
  const int rows = (index + perRow - 1) / perRow;
  auto own = ui::RectOf(Owner());
  const float height =
      2 * padding + static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing.y;
  own->sizeDelta = {own->sizeDelta.x, height};
}
