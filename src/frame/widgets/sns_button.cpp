#include "frame/widgets/sns_button.h"


void SNSButton::Start() {
  _targetbutton = GetComponent<ui::Button>();
  if (!_targetbutton) return;
  _targetbutton->onClick.AddListener([] {
    if (ShareHook) ShareHook();
  });
}
