#pragma once

#include <vector>

#include "study/exercises/select_content.h"
#include "study/exercises/select_list_control.h"

// The level list: one button per level of five questions, grade 100 first, and the continue
// button to the level after the highest exam passed.
class SelectClassControl : public SelectListControl {
 public:
  std::vector<engine::Ref<SelectClassContent>> SelectObjects;

  // Builds the list from the master data and the player's Exp (once per visit of the scene).
  void CreateLevel();
};
