#include "cloud/version/ncmb_init.h"

#include "platform/engine/global_reset.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"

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
  auto self = engine::RefTo(this);
  _registrationListener = push::AddRegistrationListener([self](const std::optional<std::string>& errorMessage) {
    if (self) self->OnRegistration(errorMessage);
  });
  _notificationListener = push::AddNotificationListener([self](const push::Payload& payload) {
    if (self) self->OnNotificationReceived(payload);
  });
}

void NCMBInit::OnDisable() {
  if (!_isKept) return;
  push::RemoveRegistrationListener(_registrationListener);
  push::RemoveNotificationListener(_notificationListener);
}

void NCMBInit::OnRegistration(const std::optional<std::string>& errorMessage) {
  if (errorMessage)
    platform::log::Warning("OnRegistrationFailed:" + *errorMessage);
  else
    platform::log::Info("OnRegistrationSucceeded");
}

void NCMBInit::OnNotificationReceived(const push::Payload&) { platform::log::Info("OnNotificationReceived"); }

namespace {
const engine::GlobalReset kReset{engine::ResetPhase::State, [] { NCMBInit::ResetForNewRun(); }};
}  // namespace
