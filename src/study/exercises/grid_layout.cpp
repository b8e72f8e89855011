/*
 * Lays cells out from the top-left corner and, for long lists, keeps buttons just for the rows
 * near the visible area. Arrange places a given list once; ShowCells stores the count and
 * callbacks, sizes the object and fills the first range. From then on Update compares RowsInView
 * with rows_, and when they differ ShowRows moves buttons between shown_ and spare_.
 */
#include "study/exercises/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/rect_transform.h"

namespace {

// Padding counts at top and bottom, spacing only between rows: 3 rows of 150 with both at 20 need
// 40 + 450 + 40 = 530.
void SetHeight(const engine::Ref<engine::GameObject>& object, int rows, const GridLayout& grid) {
  auto own = ui::RectOf(object);
  const float height = 2 * grid.padding + static_cast<float>(rows) * grid.cellSize.y +
                       static_cast<float>(std::max(0, rows - 1)) * grid.spacing.y;
  own->sizeDelta = {own->sizeDelta.x, height};
}

}  // namespace

void GridLayout::Place(const engine::Ref<engine::GameObject>& node, int index) const {
  const int perRow = std::max(1, columns);
  const int row = index / perRow;
  const int column = index % perRow;
  auto rect = ui::RectOf(node);
  // Anchored to the top-left corner, so y runs negative downwards. With 3 columns and the default
  // sizes, index 4 is row 1, column 1, at (340, -190).
  rect->anchorMin = rect->anchorMax = {0, 1};
  rect->pivot = {0, 1};
  rect->sizeDelta = cellSize;
  rect->localScale = {1, 1};
  rect->anchoredPosition = {padding + static_cast<float>(column) * (cellSize.x + spacing.x),
                            -(padding + static_cast<float>(row) * (cellSize.y + spacing.y))};
}

void GridLayout::Arrange(const std::vector<engine::Ref<engine::GameObject>>& items) const {
  const int perRow = std::max(1, columns);
  int index = 0;
  for (const auto& item : items) {
    if (!item) continue;
    Place(item, index);
    ++index;
  }
  SetHeight(Owner(), (index + perRow - 1) / perRow, *this);
}

void GridLayout::ShowCells(int count, CellMaker make, CellBinder bind) {
  // Old buttons are reused before `make` is called, so `bind` has to set whatever differs between
  // the two lists.
  for (auto& [index, node] : shown_) Spare(node);
  shown_.clear();
  count_ = std::max(0, count);
  make_ = std::move(make);
  bind_ = std::move(bind);
  rows_ = {0, 0};
  const int perRow = std::max(1, columns);
  SetHeight(Owner(), (count_ + perRow - 1) / perRow, *this);
  ShowRows(RowsInView());
  if (onCellsChanged) onCellsChanged();
}

void GridLayout::Spare(const engine::Ref<engine::GameObject>& node) {
  if (!node) return;
  node->SetActive(false);
  node->SetName("Spare");  // out of the paths of the cells shown
  spare_.push_back(node);
}

void GridLayout::Update() {
  if (count_ == 0) return;
  const auto rows = RowsInView();
  if (rows == rows_) return;
  ShowRows(rows);
  if (onCellsChanged) onCellsChanged();
}

std::pair<int, int> GridLayout::RowsInView() const {
  const int perRow = std::max(1, columns);
  const int rows = (count_ + perRow - 1) / perRow;
  auto own = GetComponent<ui::RectTransform>();
  auto parent = Owner() ? Owner()->Parent() : engine::Ref<engine::GameObject>();
  auto view = parent ? parent->GetComponent<ui::RectTransform>() : engine::Ref<ui::RectTransform>();
  const float pitch = cellSize.y + spacing.y;
  const float scale = own ? own->localScale.y : 0;
  if (!own || !view || pitch <= 0 || scale <= 0) return {0, rows};
  // In the parent's space (y up from its lower edge): the grid's top edge, and the view is
  // 0 to the parent's height. Depths below the first row's top, in the grid's own units.
  const ui::Rect r = own->LocalRect();
  // Scaling leaves the pivot in place, so just the height above it is multiplied by the scale.
  const float top = r.y + r.height * own->pivot.y + scale * r.height * (1 - own->pivot.y);
  const float viewHeight = view->Size().y;
  const float nearest = (top - viewHeight) / scale - padding;
  const float farthest = top / scale - padding;
  if (!std::isfinite(nearest) || !std::isfinite(farthest)) return {0, rows};
  // Row k spans depths k * pitch to k * pitch + cellSize.y; one more row either side.
  const float first = std::floor((nearest - cellSize.y) / pitch);
  // With padding 20, pitch 170, scale 1, a view 600 high and top at 1000, the depths are 380 to
  // 980, which gives rows 1 to 6 (end 7).
  const float end = std::ceil(farthest / pitch) + 1;
  // Clamped before the cast, because converting a float outside int's range is undefined.
  const auto clamp = [rows](float row) { return static_cast<int>(std::clamp(row, 0.0f, static_cast<float>(rows))); };
  return {clamp(first), clamp(end)};
}

void GridLayout::ShowRows(std::pair<int, int> rows) {
  const int perRow = std::max(1, columns);
  const int firstCell = rows.first * perRow;
  const int endCell = std::min(count_, rows.second * perRow);
  // Leaving cells are released first so that their buttons can serve the rows coming in.
  for (auto it = shown_.begin(); it != shown_.end();) {
    if (it->first >= firstCell && it->first < endCell) {
      ++it;
      continue;
    }
    Spare(it->second);
    it = shown_.erase(it);
  }
  for (int index = firstCell; index < endCell; ++index) {
    if (shown_.contains(index)) continue;
    engine::Ref<engine::GameObject> node;
    while (!node && !spare_.empty()) {
      node = spare_.back();
      spare_.pop_back();
    }
    if (!node && make_) node = make_();
    if (!node) continue;
    Place(node, index);
    // A reused button is still hidden while it is bound, so its former content doesn't show in the
    // new place.
    if (bind_) bind_(node, index);
    node->SetActive(true);
    shown_.emplace(index, node);
  }
  rows_ = rows;
}
