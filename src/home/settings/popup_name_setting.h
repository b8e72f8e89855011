#pragma once

#include "engine/ui/controls.h"
#include "frame/popup/popup_base.h"

// The name entry: OK is pressable exactly while the field holds a text, and stores it as the
// player's name; closing changes nothing.
class PopupNameSetting : public PopupBase {
 public:
  engine::Ref<ui::InputField> _nameSetting;

  // Called by the opener: shows the current name, if any, and binds OK.
  void Init();
  // Bound to the field's value changes.
  void ValueChange();

 private:
  void FollowField();
};
