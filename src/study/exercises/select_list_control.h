#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

class GridLayout;

// Builds one list button under `parent` and returns its object (the list's button template).
using NodeTemplate = std::function<engine::Ref<engine::GameObject>(const engine::Ref<engine::GameObject>& parent)>;

// What the level list and the question list share: the container and template of their
// buttons and the continue button with its caption and target.
class SelectListControl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _createParent;
  NodeTemplate _createNodeObj;
  engine::Ref<ui::Button> _recommendBtn;
  engine::Ref<ui::Text> _recommendText;
  int _recommendLevel = 0;  // a grade in the level list, a question id in the question list

 protected:
  // Removes every action of the continue button.
  void ClearRecommendAction();
  void SetRecommendCaption(const std::string& caption);
  // Makes `action` the continue button's single click action.
  void SetRecommendAction(std::function<void()> action);

  // A new button named `name` from the template under the container, at unit scale, with its T.
  template <class T>
  engine::Ref<T> CreateNode(const std::string& name) {
    auto node = NewNode(name);
    return node ? node->GetComponent<T>() : engine::Ref<T>();
  }
  // Lays the buttons out in the container's grid, in build order.
  void ArrangeNodes(const std::vector<engine::Ref<engine::GameObject>>& nodes) const;
  // The container's grid; null without a container.
  engine::Ref<GridLayout> Grid() const;
  // A new button from the template under the container, named `name`, at unit scale.
  engine::Ref<engine::GameObject> NewNode(const std::string& name);
};
