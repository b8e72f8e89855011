#include "frame/widgets/button_sound.h"

#include <string>

#include "frame/sound/sound_manager.h"
#include "platform/log/log.h"
#include "platform/ui/controls.h"

void ButtonSound::Start() {
  auto button = GetComponent<ui::Button>();
  if (!button) {
    platform::log::Warning("[ButtonSound] " + Owner()->Name() + " にボタンがありません");
    return;
  }
  auto self = engine::RefTo(this);
  button->onClick.AddListener([self] {
    if (!self) return;
    if (auto sound = SoundManager::Instance()) sound->PlaySe(std::string(ToName(self->_type)));
  });
}
