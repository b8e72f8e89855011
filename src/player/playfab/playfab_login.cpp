/*
 * Logs the device in with the GUID from the local save, then settles a leftover payment and reads
 * the diamond balance. The save holds two linked values, the identity and a flag that its account
 * exists; the flag decides whether a login asks to create the account. The steps are static and
 * carry a reference to the login object that may become empty, so they go on after its scene has
 * ended. LoginFrom starts again when the account is missing, when the identity is taken, and,
 * after a wait, when the failure is a passing one.
 */
#include "player/playfab/playfab_login.h"

#include <algorithm>
#include <cctype>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "base/text/number_text.h"
#include "engine/random.h"
#include "platform/backend/backend.h"
#include "platform/save/save_file.h"
#include "player/pending_payment.h"
#include "player/playfab/masked_identity.h"
#include "player/playfab/playfab_core.h"
#include "player/playfab/retry_delay.h"

namespace {

// A GUID text in the 8-4-4-4-12 form. The game writes lower case, but an upper-case identity
// still names its account on the back-end, so it is kept.
bool IsGuidText(std::string text) {
  // `text` is a copy, so lowering it leaves the caller's identity as it was. The lambda takes an
  // unsigned char because std::tolower is undefined for negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return engine::Guid::IsWellFormed(text);
}

constexpr const char* kRetryLogin = "RetryLogin";

}  // namespace

std::string PlayFabLogin::GetOriginalUUID() {
  if (platform::save::KeyExists(kOriginalUuidKey)) {
    std::string identity = platform::save::LoadString(kOriginalUuidKey);
    if (IsGuidText(identity)) {
      base::log::Info("UUIDを読込:" + MaskIdentity(identity));
      return identity;
    }
    // No login can succeed with it: a new identity, and with it a new account.
    base::log::Warning("保存されたUUIDが壊れているため作り直します:" + MaskIdentity(identity));
    // The flag belongs to the old identity. Left in place, it would make the next login look for
    // an existing account under a brand-new GUID.
    platform::save::DeleteKey(kPlayFabAccountKey);
  }
  std::string identity = engine::Guid::NewGuid();
  platform::save::SaveString(kOriginalUuidKey, identity);
  base::log::Info("UUIDを保存:" + MaskIdentity(identity));
  return identity;
}

void PlayFabLogin::Awake() { main = engine::RefTo(this); }

void PlayFabLogin::Start() { Login(); }

void PlayFabLogin::Login() { LoginFrom(engine::RefTo(this)); }

std::string PlayFabLogin::LoadCustomID() {
  std::string identity = GetOriginalUUID();
  _shouldCreateAccount = !IsCreatePlayFabAccount();
  return identity;
}

bool PlayFabLogin::IsCreatePlayFabAccount() { return platform::save::KeyExists(kPlayFabAccountKey); }

void PlayFabLogin::CreatedPlayFabAccount() { platform::save::SaveBool(kPlayFabAccountKey, true); }

// Replaces the identity alone and leaves the account flag as it is. OnLoginSuccess calls it after
// a login that was sent without the flag.
void PlayFabLogin::ReCreateOriginalUUID() { platform::save::SaveString(kOriginalUuidKey, engine::Guid::NewGuid()); }

void PlayFabLogin::LoginFrom(engine::Ref<PlayFabLogin> self, int failures) {
  // The identity must be read before the flag, because GetOriginalUUID deletes the flag when it
  // replaces a broken identity.
  const std::string customId = GetOriginalUUID();
  const bool shouldCreateAccount = !IsCreatePlayFabAccount();
  if (self) {
    self->_customID = customId;
    self->_shouldCreateAccount = shouldCreateAccount;
  }
  // The answers capture the identity and the create flag by value, so they are judged by what this
  // request sent, even if the save has changed since.
  platform::backend::Client().LoginWithCustomId(
      customId, shouldCreateAccount,
      [self, customId, shouldCreateAccount](const platform::backend::LoginResult& result) {
        OnLoginSuccess(self, customId, shouldCreateAccount, result);
      },
      [self, failures, customId, shouldCreateAccount](const platform::backend::Error& error) {
        if (!shouldCreateAccount && error.code == platform::backend::errors::kAccountNotFound) {
          // The save remembers an account the back-end no longer has (its file lost or replaced).
          base::log::Warning("PlayFabのアカウントが見つからないため作り直します:" + MaskIdentity(customId));
          // With the flag gone the next login asks to create the account, so it cannot come back
          // into this branch. `failures` is passed on unchanged, as this was no passing failure.
          platform::save::DeleteKey(kPlayFabAccountKey);
          LoginFrom(self, failures);
          return;
        }
        OnLoginFailure(self, failures, error);
      });
}

void PlayFabLogin::OnLoginSuccess(engine::Ref<PlayFabLogin> self, const std::string& customId, bool shouldCreateAccount,
                                  const platform::backend::LoginResult& result) {
  const std::string masked = MaskIdentity(customId);
  if (shouldCreateAccount && !result.newlyCreated) {
    // Another account already has this identity: make a new one and create its account.
    base::log::Warning("CustomId : " + masked + " は既に使われています。");
    ReCreateOriginalUUID();
    // Starts at once with the new identity, and the count of failures begins again at 0.
    LoginFrom(self);
    return;
  }
  if (result.newlyCreated) {
    // From now on a login asks for this account without creating one.
    CreatedPlayFabAccount();
    base::log::Info("PlayFabのアカウントを作成しました:" + masked);
  }
  base::log::Info("PlayFabのログインに成功 PlayFabId : " + result.playFabId + "\nCustomId : " + masked +
                  "\nアカウント新規作成 : " + base::text::FormatBool(result.newlyCreated));
  // A payment that the last run left unanswered is settled before the balance is read.
  pending_payment::SettleAtLogin();
  if (auto core = PersistentSingleton<PlayFabCore>::Instance())
    core->GetUserInventory();
  else
    base::log::Warning("PlayFabCoreがないため仮想通貨の残高を取得できません");
}

void PlayFabLogin::OnLoginFailure(engine::Ref<PlayFabLogin> self, int failures, const platform::backend::Error& error) {
  base::log::Error("PlayFabのログインに失敗\n" + error.Report());
  if (!error.IsTransient()) return;
  auto core = PersistentSingleton<PlayFabCore>::Instance();
  // The wait needs the persistent purse client to hold it; without one the login is not repeated.
  if (!core) return;
  // This failure is counted in: with none before it the wait is 2 s, with three before it 16 s.
  const int delay = BackendRetryDelaySeconds(failures + 1);
  base::log::Info("PlayFabのログインを" + std::to_string(delay) + "秒後にやり直します");
  core->Invoke(kRetryLogin, delay, [self, failures] { LoginFrom(self, failures + 1); });
}

namespace {
// `main` is static and outlives the scene's objects, so a global reset empties it.
const base::GlobalReset kReset{base::ResetPhase::State, [] { PlayFabLogin::main = {}; }};
}  // namespace
