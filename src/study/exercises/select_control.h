#pragma once

#include <vector>

#include "study/exercises/select_content.h"
#include "study/exercises/select_list_control.h"

// The question list of one level: five buttons, open when played or when first unplayed, and
// the continue button to that first unplayed question (the fifth when all are played).
class SelectControl : public SelectListControl {
 public:
  std::vector<engine::Ref<SelectContent>> SelectObjects;

  // Replaces the buttons with those of the level of grade `_num`, from the played list.
  void CreateQuestion(int _num);
};
