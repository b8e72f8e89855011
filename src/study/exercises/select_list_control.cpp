/*
 * Shared base work of the practice lists: it manages the continue button and creates list buttons
 * under one parent, whose GridLayout places them. Missing interface parts are skipped.
 */
#include "study/exercises/select_list_control.h"

#include "base/log/log.h"
#include "engine/ui/rect_transform.h"
#include "study/exercises/grid_layout.h"

void SelectListControl::ClearRecommendAction() {
  if (_recommendBtn) _recommendBtn->onClick.RemoveAllListeners();
}

void SelectListControl::SetRecommendCaption(const std::string& caption) {
  if (_recommendText) _recommendText->text = caption;
}

void SelectListControl::SetRecommendAction(std::function<void()> action) {
  if (!_recommendBtn) return;
  // Listeners add up, so the old ones go first; otherwise one click would run former actions too.
  _recommendBtn->onClick.RemoveAllListeners();
  _recommendBtn->onClick.AddListener(std::move(action));
}

// Returns an empty reference on failure, which callers have to check.
engine::Ref<engine::GameObject> SelectListControl::NewNode(const std::string& name) {
  if (!_createNodeObj || !_createParent) {
    base::log::Error("リストのボタンを作れません: テンプレートか親がありません");
    return {};
  }
  auto node = _createNodeObj(_createParent);
  if (!node) return {};
  node->SetName(name);
  // Resets the scale the new button has under its parent.
  ui::RectOf(node)->localScale = {1, 1};
  return node;
}

engine::Ref<GridLayout> SelectListControl::Grid() const {
  return _createParent ? _createParent->GetComponent<GridLayout>() : engine::Ref<GridLayout>();
}

void SelectListControl::ArrangeNodes(const std::vector<engine::Ref<engine::GameObject>>& nodes) const {
  if (auto grid = Grid()) grid->Arrange(nodes);
}
