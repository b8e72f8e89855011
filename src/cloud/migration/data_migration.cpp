/*
 * Runs both ends of a save transfer: issuing uploads the raw save under an ID and password, and
 * claiming fetches such a save and puts it in place of the local one. Input is checked locally
 * before a request goes out, and refusals and results are shown in popups. A busy flag spans each
 * request and the overwrite question, so every path that ends without a takeover has to release
 * it. Server callbacks hold a reference that may have gone empty, and finish their work even when
 * the screen has been closed.
 */
#include "cloud/migration/data_migration.h"

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "cloud/backup/player_data_backup.h"
#include "cloud/migration/local_progress.h"
#include "cloud/migration/migration_texts.h"
#include "cloud/migration/transferred_save.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/message_fit.h"
#include "frame/popup/popup_message.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "platform/save/save_file.h"
#include "player/player_core.h"
#include "player/playfab/playfab_core.h"

namespace {

namespace transfer = service_logic::mobile_backend::transfer;
namespace errors = platform::mobile_backend::errors;
using platform::mobile_backend::Bytes;

constexpr double kDoneMessageDelaySeconds = 1.0;

// The message is captured by value, so the popup callback does not depend on the caller's string.
void Show(const std::string& message) {
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [message](engine::Ref<PopupMessage> popup) {
    popup->Init(message, nullptr);
    FitMessageToText(*popup, message);
  });
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "あb" is the
// four bytes E3 81 82 62 and counts as 2.
std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// Every issue path refuses an empty or short password; false after telling the player why.
bool PasswordAcceptable(const std::string& password) {
  if (password.empty()) {
    Show(migration_texts::kEnterPassword);
    return false;
  }
  // The minimum is in characters but the maximum in bytes, so Japanese text, at three bytes for
  // most characters, reaches the upper limit sooner than ASCII.
  if (CharacterCount(password) < transfer::kMinPasswordLength || password.size() > transfer::kMaxPasswordBytes) {
    Show(migration_texts::kPasswordTooShort);
    return false;
  }
  return true;
}

// A field that is not set reads as empty, which the password and ID checks then refuse.
std::string TextOf(const engine::Ref<ui::InputField>& field) { return field ? field->text : std::string(); }

// What the player is told when a take-over is refused or fails.
std::string ClaimFailureText(const platform::mobile_backend::Error& error) {
  if (error.code == errors::kTransferNotFound || error.code == errors::kInvalidTransferCode)
    return migration_texts::kNotConfirmed;
  if (error.code == errors::kTransferUsed) return migration_texts::kAlreadyDone;
  if (error.code == errors::kTooManyAttempts) return migration_texts::kLocked;
  if (error.code == errors::kTooManyGuesses) return migration_texts::kTooManyGuesses;
  // Only errors without a text of their own get here, so the log holds the unexpected ones and not
  // the player's typing mistakes.
  base::log::Warning("取得失敗\n" + error.Report());
  return migration_texts::kFetchFailed;
}

}  // namespace

void DataMigration::Awake() { main = engine::RefTo(this); }

void DataMigration::Start() { m_UserDeviceType = "Android"; }

// Flag and buttons change together: the buttons stop taps, and the flag stops calls that reach the
// entry methods another way.
void DataMigration::SetBusy(bool busy) {
  _busy = busy;
  for (const auto& button : m_RequestButtons)
    if (button) button->interactable = !busy;
}

void DataMigration::IssueCode() {
  // Busy is tested first, so a call during a request opens no popup.
  if (_busy || !TakeOverCheck()) return;
  SendMigrationCode(TextOf(m_TakeoverInput1));
}

void DataMigration::IssueAndroid() {
  if (_busy || !PasswordAcceptable(TextOf(m_TakeoverInput1))) return;
  SendMigrationCode(TextOf(m_TakeoverInput1));
}

void DataMigration::IssueiOS() { IssueAndroid(); }

// Checks in the order empty, different, then length, and returns at the first failure, so the
// player sees one message at a time.
bool DataMigration::TakeOverCheck() {
  const std::string first = TextOf(m_TakeoverInput1);
  const std::string second = TextOf(m_TakeoverInput2);
  if (first.empty() || second.empty()) {
    Show(migration_texts::kEnterPassword);
    return false;
  }
  if (first != second) {
    Show(migration_texts::kPasswordsDiffer);
    return false;
  }
  return PasswordAcceptable(first);
}

void DataMigration::SendMigrationCode(const std::string& password) {
  const std::string code = transfer::CodeOf(PlayerDataBackup::GetUUID());
  // An identity that yields no valid ID ends here, before the save is read or anything is sent.
  if (!transfer::IsTransferCode(code)) {
    Show(migration_texts::kNoId);
    return;
  }
  SendMigrationData(code, password);
}

void DataMigration::SendMigrationData(const std::string& code, const std::string& pass) {
  const Bytes save = platform::save::LoadRawBytes();
  // Checked before the screen turns busy, so this early return has nothing to release.
  if (!transferred_save::IsTransferableSave(save)) {
    base::log::Error("引き継ぐセーブデータを読み込めませんでした");
    Show(migration_texts::kUploadFailed);
    return;
  }
  // From here on, both callbacks must clear the flag, or the buttons stay off.
  SetBusy(true);
  auto& backend = platform::mobile_backend::Client();
  backend.SetIdentity(PlayerDataBackup::GetUUID());
  auto self = engine::RefTo(this);
  backend.IssueTransfer(
      code, pass, m_UserDeviceType, save,
      [self, code, pass](const platform::mobile_backend::Done&) {
        base::log::Info("引き継ぎデータをサーバーに保存しました");
        // The ID and password were captured by value, so the player gets them even if the screen
        // has closed or the fields have changed since.
        Show(std::string(migration_texts::kIssuedHead) + code + migration_texts::kIssuedPassword + pass +
             migration_texts::kIssuedTail);
        if (self) self->SetBusy(false);
      },
      [self](const platform::mobile_backend::Error& error) {
        base::log::Warning("引き継ぎデータの保存に失敗\n" + error.Report());
        Show(error.code == errors::kInvalidPassword  ? migration_texts::kPasswordTooShort
             : error.code == errors::kCommonPassword ? migration_texts::kPasswordTooCommon
                                                     : migration_texts::kUploadFailed);
        if (self) self->SetBusy(false);
      });
}

void DataMigration::DataReceived() {
  if (m_ManualInputWindow) m_ManualInputWindow->SwitchWindow();
}

void DataMigration::ManualInpuAuthentioncation() {
  // Tested here because the steps behind this entry do not look at the flag themselves.
  if (_busy) return;
  Authentication(TextOf(m_InputField), TextOf(m_InputField2));
}

void DataMigration::Authentication(const std::string& code, const std::string& pass) {
  // The ID goes nowhere unless it is one.
  if (!transfer::IsTransferCode(code)) {
    Show(migration_texts::kNotConfirmed);
    return;
  }
  if (pass.empty()) {
    Show(migration_texts::kEnterPassword);
    return;
  }
  // With no local progress there is nothing to lose, so the overwrite question is skipped.
  if (!HasLocalProgress()) {
    GetMigrationData(code, pass);
    return;
  }
  // Busy already while the question is open, so no second request can start behind it. Declining
  // releases it through OnCancel; accepting goes on to the claim, which sets it again.
  SetBusy(true);
  auto self = engine::RefTo(this);
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [self, code, pass](engine::Ref<PopupMessage> popup) {
    popup->Init(migration_texts::kOverwrite, migration_texts::kOverwriteYes, migration_texts::kOverwriteNo,
                [self, code, pass] {
                  if (self) self->GetMigrationData(code, pass);
                });
    FitMessageToText(*popup, migration_texts::kOverwrite);
    popup->OnCancel = [self] {
      if (self) self->SetBusy(false);
    };
  });
}

void DataMigration::GetMigrationData(const std::string& code, const std::string& pass) {
  SetBusy(true);
  auto self = engine::RefTo(this);
  // Wrong passwords count against the claiming device as well as the ID.
  platform::mobile_backend::Client().SetIdentity(PlayerDataBackup::GetUUID());
  platform::mobile_backend::Client().ClaimTransfer(
      code, pass, [self](const Bytes& bytes) { ApplyMigrationData(self, bytes); },
      [self](const platform::mobile_backend::Error& error) {
        Show(ClaimFailureText(error));
        if (self) self->SetBusy(false);
      });
}

// Static, with the reference passed in, because the claimed save must be stored even after the
// screen is gone; self serves only to release the buttons on failure.
void DataMigration::ApplyMigrationData(engine::Ref<DataMigration> self, const Bytes& bytes) {
  base::log::Info("引き継ぎデータを確認。データを取得します");
  // The server has used the ID up by now: what it sent is checked before it replaces anything.
  if (!transferred_save::IsTransferableSave(bytes)) {
    base::log::Error("引き継ぎデータがセーブデータではありません(" + std::to_string(bytes.size()) + "バイト)");
    Show(migration_texts::kNotASave);
    if (self) self->SetBusy(false);
    return;
  }
  // The file is replaced before the services are touched, so a failed write leaves the loaded
  // player data as it was.
  if (!transferred_save::ReplaceSave(bytes)) {
    base::log::Error("引き継ぎデータを書き込めませんでした");
    Show(migration_texts::kFetchFailed);
    if (self) self->SetBusy(false);
    return;
  }
  // Loading must come before saving: the save writes the record in memory, which until this load
  // is still the one from before the takeover.
  SVC::PlayerData()->LoadPlayerData();
  SVC::PlayerData()->SavePlayerData();
  base::log::Info("データのセーブに成功しました");
  // The cached paid diamonds were this device's account's; "Start" logs in as the new one.
  if (auto purse = PlayFabCore::Instance()) purse->DiamondCount = 0;
  // Redrawn after the load and the reset of the paid diamonds, so the header shows neither old
  // value.
  if (auto header = PlayerCore::Instance()) header->ReflashHeader();
  // The screen stays busy: the next step is "Start". The wait runs on the persistent header,
  // so closing the screen meanwhile does not lose the message.
  if (auto header = PlayerCore::Instance())
    header->Invoke("DelayCall", kDoneMessageDelaySeconds, &DataMigration::DelayCall);
  else
    DelayCall();
}

// OK and cancel both lead to "Start", so closing the popup either way leaves the screen for the
// login.
void DataMigration::DelayCall() {
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [](engine::Ref<PopupMessage> popup) {
    popup->Init(migration_texts::kDone, nullptr);
    popup->OnOk = [] { SVC::Scene()->LoadScene(Scenes::Start); };
    popup->OnCancel = [] { SVC::Scene()->LoadScene(Scenes::Start); };
  });
}

void DataMigration::DelateData() { base::log::Info("データを削除しました"); }

namespace {
// Drops the static reference on a global reset, so it does not carry over into the next run.
const base::GlobalReset kReset{base::ResetPhase::State, [] { DataMigration::main = {}; }};
}  // namespace
