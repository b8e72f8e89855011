#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// Shrinks the font of the text on its object, from the size it was made with, until the text
// fits the object's width on one line.
class HeaderTextFit : public engine::Component {
 public:
  static constexpr int kSmallestSize = 12;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<ui::Text> text_;
  int largestSize_ = 0;
  std::string fittedText_;
  float fittedWidth_ = -1;
};
