#pragma once

#include <string>

#include "engine/game_object.h"
#include "platform/backend/backend_types.h"

// The device identity (a GUID kept in the local save) and the login to the game back-end
// with it as custom id. Not kept across scenes; the identity lives in the save, so the static
// members work without any login object.
class PlayFabLogin : public engine::Component {
 public:
  static constexpr const char* kOriginalUuidKey = "ORIGINAL_UUID";
  static constexpr const char* kPlayFabAccountKey = "PLAYFAB_ACCOUNT";

  // The login object of the current scene, set when it is created.
  static inline engine::Ref<PlayFabLogin> main;

  // The device identity from the local save, made and saved first when there is none. A saved
  // text that is no GUID is replaced the same way, with a warning, and the account flag goes
  // with it, so the next login creates the new identity's account.
  static std::string GetOriginalUUID();
  // Logs in with the identity, asking to create the account unless the save says it exists.
  void Login();
  // The identity, with the create flag set as Login sets it.
  std::string LoadCustomID();
  static bool IsCreatePlayFabAccount();
  static void CreatedPlayFabAccount();
  static void ReCreateOriginalUUID();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Sends the login for the identity in the save; `self` (which may be gone by the time the
  // answer comes) keeps the request's identity and flag. `failures`: the passing failures of
  // the logins before it, in a row.
  static void LoginFrom(engine::Ref<PlayFabLogin> self, int failures = 0);
  static void OnLoginSuccess(engine::Ref<PlayFabLogin> self, const std::string& customId, bool shouldCreateAccount,
                             const platform::backend::LoginResult& result);
  // A passing failure is tried again after 2 s, then twice as long each time, up to a minute.
  // The wait is on the persistent purse client, so it goes on when the scene changes.
  static void OnLoginFailure(engine::Ref<PlayFabLogin> self, int failures, const platform::backend::Error& error);

  bool _shouldCreateAccount = false;
  std::string _customID;
};
