#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

// The push service's callbacks: the result of the device's registration and the
// notifications it receives. What raises them (the phone; here the tests) hands them to the
// main loop, where the listeners added by then hear them in the order they were added.
namespace platform::mobile_backend::push {

// No error text when the registration succeeded.
using RegistrationListener = std::function<void(const std::optional<std::string>& errorMessage)>;
using Payload = std::map<std::string, std::string>;
using NotificationListener = std::function<void(const Payload& payload)>;

// Each gives an id for the removal.
int AddRegistrationListener(RegistrationListener listener);
void RemoveRegistrationListener(int id);
int AddNotificationListener(NotificationListener listener);
void RemoveNotificationListener(int id);

// Raise from any thread; delivered in the next frame.
void RaiseRegistration(std::optional<std::string> errorMessage);
void RaiseNotification(Payload payload);

}  // namespace platform::mobile_backend::push
