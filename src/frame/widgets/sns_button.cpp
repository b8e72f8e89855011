/*
 * Connects a button to the share hook, which is looked up at each press and so may be set after
 * Start.
 */
#include "frame/widgets/sns_button.h"

#include "base/reset/global_reset.h"

void SNSButton::Start() {
  _targetbutton = GetComponent<ui::Button>();
  if (!_targetbutton) return;
  _targetbutton->onClick.AddListener([] {
    if (ShareHook) ShareHook();
  });
}

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { SNSButton::ShareHook = nullptr; }};
}  // namespace
