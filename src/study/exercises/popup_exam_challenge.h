#pragma once

#include <functional>
#include <string>

#include "engine/ui/graphic.h"
#include "frame/popup/popup_base.h"

// The offer of a grade exam after a practice result.
class PopupExamChallenge : public PopupBase {
 public:
  engine::Ref<ui::Text> _ChallengeTitle;

  // Names the grade `_title`; `_action` runs on OK and `_cancelAction` on the close button,
  // each after the popup's own closing.
  void Init(const std::string& _title, std::function<void()> _action, std::function<void()> _cancelAction);
};
