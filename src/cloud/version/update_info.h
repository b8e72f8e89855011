#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/mobile_backend/mobile_backend_types.h"

// One row of the operator's class "UPDATEINFO": the newest build for a device type.
class UpdateInfo {
 public:
  std::string DeviceType;
  float Version = 0;
  // Non-empty when the update popup is to open the store.
  std::string StoreLink;
  // Kept as read; the store opener finds the game's page itself.
  std::string StoreURL;

  UpdateInfo(std::string deviceType, float version, std::string link, std::string url)
      : DeviceType(std::move(deviceType)), Version(version), StoreLink(std::move(link)), StoreURL(std::move(url)) {}

  // A build number or an app version as one decimal number with '.' as the point, whatever the
  // locale: "1.10" is less than "1.9", and "1.2.3" is no number.
  static std::optional<float> ParseVersion(std::string_view text);

  // The row's fields read as text (a number in its text form, a missing field as ""); nullopt
  // when its build number is missing or is no number.
  static std::optional<UpdateInfo> FromRow(const platform::mobile_backend::Row& row);
};
