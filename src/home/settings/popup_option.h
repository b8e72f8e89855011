#pragma once

#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "frame/popup/popup_base.h"

// The settings: music and effect volumes that act at once and reach the record when the popup
// is closed with its close button, the three documents, the name change, the user code and
// the deletion of all user data.
class PopupOption : public PopupBase {
 public:
  engine::Ref<ui::Slider> _bgmSlider;
  engine::Ref<ui::Slider> _seSlider;
  engine::Ref<ui::Button> _kiyaku;
  engine::Ref<ui::Button> _policy;
  engine::Ref<ui::Button> _sikin;
  engine::Ref<ui::Button> _namechange;
  engine::Ref<ui::Button> _accountDeleate;
  engine::Ref<ui::Text> _userCode;

  // Called by the opener: fills the sliders and the user code and binds the buttons.
  void Init();

  // Bound to the sliders: copy their values into the sound manager.
  void ChangeBGMVolume();
  void ChangeSeVolume();
  // Copies the sound manager's volumes into the record (without saving it).
  void SaveSoundVolume();

 private:
  // Asks twice, then deletes everything saved on the device and leads back to "Start".
  static void ConfirmDeleteAllData();
  static void DeleteAllData();
};
