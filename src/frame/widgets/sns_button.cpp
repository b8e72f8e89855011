#include "frame/widgets/sns_button.h"

#include "platform/engine/global_reset.h"

void SNSButton::Start() {
  _targetbutton = GetComponent<ui::Button>();
  if (!_targetbutton) return;
  _targetbutton->onClick.AddListener([] {
    if (ShareHook) ShareHook();
  });
}

namespace {
const engine::GlobalReset kReset{engine::ResetPhase::State, [] { SNSButton::ShareHook = nullptr; }};
}  // namespace
