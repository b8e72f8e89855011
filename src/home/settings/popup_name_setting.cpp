/*
 * Edits the stored player name: Init fills the field, FollowField ties OK to its content, and OK
 * writes the text to the record and saves it.
 */
#include "home/settings/popup_name_setting.h"

#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"

void PopupNameSetting::Init() {
  const auto& name = SVC::PlayerData()->Main->UserName;
  if (_nameSetting && !name.empty()) _nameSetting->text = name;
  // Comes after the prefill, so OK is already pressable for a player who has a name.
  FollowField();
  if (!_btnOk) return;
  auto self = engine::RefTo(this);
  _btnOk->onClick.AddListener([self] {
    if (!self || !self->_nameSetting) return;
    const auto playerData = SVC::PlayerData();
    playerData->Main->UserName = self->_nameSetting->text;
    playerData->SavePlayerData();
  });
}

void PopupNameSetting::ValueChange() { FollowField(); }

void PopupNameSetting::FollowField() {
  if (_btnOk) _btnOk->interactable = _nameSetting && !_nameSetting->text.empty();
}
