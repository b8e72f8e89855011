#pragma once

#include <functional>
#include <string>

#include "engine/ui/graphic.h"
#include "frame/popup/popup_base.h"

// A picture with a close button.
class PopupImage : public PopupBase {
 public:
  engine::Ref<ui::Image> _image;

  // `_action`, when set, runs on close after the base handling.
  void Init(const std::string& _imagePath, std::function<void()> _action);
};
