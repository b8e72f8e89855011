/*
 * Registers two push listeners while the kept instance is enabled and logs what they report. Awake
 * decides which instance is kept, and enabling and disabling rely on that flag.
 */
#include "cloud/version/ncmb_init.h"

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "engine/scene.h"

namespace push = platform::mobile_backend::push;

void NCMBInit::Awake() {
  if (_isInitialized) {
    engine::Destroy(Owner());
    return;
  }
  _isInitialized = true;
  _isKept = true;
  engine::DontDestroyOnLoad(Owner());
}

void NCMBInit::OnEnable() {
  if (!_isKept) return;
  // The listeners test this reference on each call, so a callback after the component is gone does
  // nothing.
  auto self = engine::RefTo(this);
  _registrationListener = push::AddRegistrationListener([self](const std::optional<std::string>& errorMessage) {
    if (self) self->OnRegistration(errorMessage);
  });
  _notificationListener = push::AddNotificationListener([self](const push::Payload& payload) {
    if (self) self->OnNotificationReceived(payload);
  });
}

void NCMBInit::OnDisable() {
  // A rejected copy registered nothing and would pass the listener number 0 here.
  if (!_isKept) return;
  push::RemoveRegistrationListener(_registrationListener);
  push::RemoveNotificationListener(_notificationListener);
}

void NCMBInit::OnRegistration(const std::optional<std::string>& errorMessage) {
  if (errorMessage)
    base::log::Warning("OnRegistrationFailed:" + *errorMessage);
  else
    base::log::Info("OnRegistrationSucceeded");
}

void NCMBInit::OnNotificationReceived(const push::Payload&) { base::log::Info("OnNotificationReceived"); }

namespace {
// The flag is static and would outlast a run; clearing it lets the next run keep an instance.
const base::GlobalReset kReset{base::ResetPhase::State, [] { NCMBInit::ResetForNewRun(); }};
}  // namespace
