/*
 * Adds a click listener that plays the chosen effect and restores it after the button's listeners
 * were cleared.
 */
#include "frame/widgets/button_sound.h"

#include <string>

#include "base/log/log.h"
#include "frame/sound/sound_manager.h"

void ButtonSound::Start() {
  button_ = GetComponent<ui::Button>();
  if (!button_) {
    base::log::Warning("[ButtonSound] " + Owner()->Name() + " にボタンがありません");
    return;
  }
  Listen();
}

void ButtonSound::Update() {
  // The listener holds a copy of the token, so a count of one means that the button has dropped
  // it.
  if (button_ && listening_.use_count() == 1) Listen();
}

void ButtonSound::Listen() {
  listening_ = std::make_shared<int>(0);
  auto self = engine::RefTo(this);
  button_->onClick.AddListener([self, token = listening_] {
    if (!self) return;
    if (auto sound = SoundManager::Instance()) sound->PlaySe(std::string(ToName(self->_type)));
  });
}
