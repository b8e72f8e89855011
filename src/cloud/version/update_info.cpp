/*
 * Turns a backend row into an UpdateInfo, dropping the row if its build number cannot be compared.
 */
#include "cloud/version/update_info.h"

#include "base/text/number_text.h"
#include "cloud/version/version_check_core.h"

std::optional<float> UpdateInfo::ParseVersion(std::string_view text) { return base::text::ParseFloat(text); }

std::optional<UpdateInfo> UpdateInfo::FromRow(const platform::mobile_backend::Row& row) {
  const auto buildNumber = row.TextOf(VersionCheckCore::BUILDNUMBER);
  // A missing build number skips parsing and ends in the same nullopt as a text like "1.2.3".
  const auto version = buildNumber ? ParseVersion(*buildNumber) : std::nullopt;
  if (!version) return std::nullopt;
  return UpdateInfo(row.TextOf(VersionCheckCore::DEVICETYPE).value_or(""), *version,
                    row.TextOf(VersionCheckCore::STORELINK).value_or(""),
                    row.TextOf(VersionCheckCore::STOREURL).value_or(""));
}
