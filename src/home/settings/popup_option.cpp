/*
 * Runs the settings popup around two stores: the sound manager, which the sliders change while the
 * popup is open, and the player record, which receives the volumes when close is pressed. Init
 * binds the close button twice, once to copy the volumes and once to save. Deletion passes two
 * questions, wipes the local data, loads the record anew and returns to the start scene.
 */
#include "home/settings/popup_option.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/popup_message.h"
#include "frame/popup/popup_static.h"
#include "frame/sound/sound_manager.h"
#include "home/settings/popup_name_setting.h"
#include "platform/save/save_file.h"
#include "player/player_core.h"
#include "player/playfab/masked_identity.h"
#include "player/playfab/playfab_core.h"
#include "player/playfab/playfab_login.h"

namespace {

void OpenDocument(Popups document) { PelbinExtensions::Open<PopupView>(document, nullptr); }

void Bind(const engine::Ref<ui::Button>& button, std::function<void()> action) {
  // A button the layout lacks is skipped, so Init can bind every row without checks of its own.
  if (button) button->onClick.AddListener(std::move(action));
}

void OpenMessage(const std::string& message, std::function<void()> onOk) {
  // Text and action are captured by value, so they outlive this call if the popup is set up later.
  PelbinExtensions::Open<PopupMessage>(
      Popups::PopupMessage, [message, onOk](engine::Ref<PopupMessage> popup) { popup->Init(message, onOk); });
}

}  // namespace

void PopupOption::Init() {
  const auto& record = *SVC::PlayerData()->Main;
  if (_bgmSlider) _bgmSlider->SetValue(record.BGMVolume);
  if (_seSlider) _seSlider->SetValue(record.SEVolume);

  auto self = engine::RefTo(this);
  Bind(_btnClose, [self] {
    if (self) self->SaveSoundVolume();
  });
  Bind(_kiyaku, [] { OpenDocument(Popups::PopupKiyaku); });
  Bind(_policy, [] { OpenDocument(Popups::PopupPolicy); });
  Bind(_sikin, [] { OpenDocument(Popups::PopupSikin); });
  Bind(_namechange, [] {
    PelbinExtensions::Open<PopupNameSetting>(Popups::PopupNameSetting,
                                             [](engine::Ref<PopupNameSetting> popup) { popup->Init(); });
  });
  Bind(_accountDeleate, [] { ConfirmDeleteAllData(); });
  // The identity is the account's only key, so the screen shows just its start.
  if (_userCode) _userCode->text = MaskIdentity(PlayFabLogin::GetOriginalUUID());
  // Bound after the listener that copies the volumes; saved first, the record would still hold the
  // old ones. The service is looked up at the click, because a deletion replaces it.
  Bind(_btnClose, [] { SVC::PlayerData()->SavePlayerData(); });
}

void PopupOption::ChangeBGMVolume() {
  if (auto sound = SoundManager::Instance(); sound && _bgmSlider) sound->Volume().bgm = _bgmSlider->Value();
}

void PopupOption::ChangeSeVolume() {
  if (auto sound = SoundManager::Instance(); sound && _seSlider) sound->Volume().se = _seSlider->Value();
}

void PopupOption::SaveSoundVolume() {
  auto sound = SoundManager::Instance();
  // Without a sound manager the record keeps the volumes it has.
  if (!sound) return;
  auto& record = *SVC::PlayerData()->Main;
  record.BGMVolume = sound->Volume().bgm;
  record.SEVolume = sound->Volume().se;
}

void PopupOption::ConfirmDeleteAllData() {
  OpenMessage("ユーザーデータを全て削除しますか？", [] {
    OpenMessage("削除したユーザーデータは元に戻すことができません\n本当によろしいですか？", [] {
      PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [](engine::Ref<PopupMessage> popup) {
        // The data is already gone when the message is filled in, so OK and cancel both lead to
        // the start scene.
        DeleteAllData();
        popup->Init("データを削除しました\nタイトルへ戻ります", nullptr);
        popup->OnOk = [] { SVC::Scene()->LoadScene(Scenes::Start); };
        popup->OnCancel = [] { SVC::Scene()->LoadScene(Scenes::Start); };
      });
    });
  });
}

// The rows on the back-ends (account, purse, backup, ranking) and the analytics log stay; the
// save goes with every copy of it and the share picture, which shows the old name.
void PopupOption::DeleteAllData() {
  platform::save::DeleteFileAndCopies();
  std::error_code ignored;
  // The error-code form does not throw on a file-system error, so a picture that cannot be removed
  // does not stop the reset.
  std::filesystem::remove(PlayerCore::ScreenShotPath(), ignored);
  // The new service loads after the files are deleted, so neither the old record in memory nor the
  // old save comes back.
  GameManager::Instance().PlayerData = std::make_shared<PlayerDataService>();
  SVC::PlayerData()->LoadPlayerData();
  // The cached paid diamonds belong to the old account.
  if (auto purse = PlayFabCore::Instance()) purse->DiamondCount = 0;
  // Comes last, so the header is refreshed after the record is replaced and the diamond count
  // cleared.
  if (auto header = PlayerCore::Instance()) header->ReflashHeader();
}
