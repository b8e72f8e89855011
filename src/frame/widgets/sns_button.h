#pragma once

#include <functional>

#include "engine/game_object.h"
#include "engine/ui/controls.h"

// Makes the button on the same object start the header's screenshot share.
class SNSButton : public engine::Component {
 public:
  engine::Ref<ui::Button> _targetbutton;

  // Starts the header's screenshot share; filled by the header's layer.
  static inline std::function<void()> ShareHook;

 protected:
  void Start() override;
};
