#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/geometry.h"

// Places the buttons of a list in rows from the top-left of its object and makes the object
// as tall as the rows need (the content of a scroll view).
//
// A long list goes through ShowCells: the object is as tall as all its cells, but only the rows
// in view of its parent (the scroll view), and one row either side, have a button. Buttons of
// rows that leave the view are hidden and kept for the rows that come into it.
class GridLayout : public engine::Component {
 public:
  // A new button under the grid's object.
  using CellMaker = std::function<engine::Ref<engine::GameObject>()>;
  // Makes `node` show cell `index`; `node` may have shown another cell before.
  using CellBinder = std::function<void(const engine::Ref<engine::GameObject>& node, int index)>;

  int columns = 1;
  ui::Vec2 cellSize{300, 150};
  ui::Vec2 spacing{20, 20};
  float padding = 20;
  // Runs after the cells with a button change (ShowCells, or a scroll that brings new rows).
  std::function<void()> onCellsChanged;

  void Arrange(const std::vector<engine::Ref<engine::GameObject>>& items) const;

  // Replaces the cells with `count` new ones; those in view get their button at once.
  void ShowCells(int count, CellMaker make, CellBinder bind);
  // The buttons of the cells in view, by cell index.
  const std::map<int, engine::Ref<engine::GameObject>>& ShownCells() const { return shown_; }

 protected:
  void Update() override;  // follows the scroll

 private:
  // The first row and one past the last that should have buttons now.
  std::pair<int, int> RowsInView() const;
  void ShowRows(std::pair<int, int> rows);
  void Place(const engine::Ref<engine::GameObject>& node, int index) const;
  // Hides `node` and keeps it for another cell.
  void Spare(const engine::Ref<engine::GameObject>& node);

  int count_ = 0;
  CellMaker make_;
  CellBinder bind_;
  std::pair<int, int> rows_{0, 0};
  std::map<int, engine::Ref<engine::GameObject>> shown_;
  std::vector<engine::Ref<engine::GameObject>> spare_;
};
