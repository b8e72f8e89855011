#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// Shows one entry, drawn at random, of paired pictures and texts.
class RandomImageAndText : public engine::Component {
 public:
  engine::Ref<ui::Image> _targetImage;
  engine::Ref<ui::Text> _targetText;
  std::vector<std::string> _spritePathList;  // texture addresses
  std::vector<std::string> _messageList;     // paired with the pictures by index

  void RandomChoice();
};
