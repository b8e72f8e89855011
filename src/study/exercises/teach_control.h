#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// A two-text panel: an English sentence and its Japanese meaning.
class TeachConrtol : public engine::Component {
 public:
  engine::Ref<ui::Text> _japanese;
  engine::Ref<ui::Text> _english;

  void Init(const std::string& _eng, const std::string& _jap);
};
