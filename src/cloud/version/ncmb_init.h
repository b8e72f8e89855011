#pragma once

#include <optional>
#include <string>

#include "engine/game_object.h"
#include "platform/mobile_backend/push.h"

// Listens to the push service's callbacks for the whole run and logs them. The first instance
// is kept across scenes; every later copy destroys its whole scene object.
class NCMBInit : public engine::Component {
 public:
  // No message when the registration succeeded.
  void OnRegistration(const std::optional<std::string>& errorMessage);
  // The payload is not read.
  void OnNotificationReceived(const platform::mobile_backend::push::Payload& payload);

  static void ResetForNewRun() { _isInitialized = false; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline bool _isInitialized = false;
  bool _isKept = false;
  int _registrationListener = 0;
  int _notificationListener = 0;
};
