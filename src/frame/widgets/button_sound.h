#pragma once

#include "frame/sound/sound_types.h"
#include "platform/engine/game_object.h"

// Gives the button on the same object its click sound, played through the sound manager.
class ButtonSound : public engine::Component {
 public:
  ButtonSoundType _type = ButtonSoundType::buttontap;

 protected:
  void Start() override;
};
