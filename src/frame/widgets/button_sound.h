#pragma once

#include <memory>

#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "frame/sound/sound_types.h"

// Gives the button on the same object its click sound, played through the sound manager.
// Code that rebinds the button (RemoveAllListeners) drops the sound's listener too; it is
// added again at the next frame.
class ButtonSound : public engine::Component {
 public:
  ButtonSoundType _type = ButtonSoundType::buttontap;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Listen();

  engine::Ref<ui::Button> button_;
  std::shared_ptr<int> listening_;  // shared with the listener while the button holds it
};
