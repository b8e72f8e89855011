#include "frame/widgets/sns_button.h"

#include "player/player_core.h"

void SNSButton::Start() {
  _targetbutton = GetComponent<ui::Button>();
  if (!_targetbutton) return;
  _targetbutton->onClick.AddListener([] {
    if (auto header = PlayerCore::Instance()) header->StartScreenShot();
  });
}
