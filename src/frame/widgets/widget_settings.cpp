#include "frame/widgets/widget_settings.h"

#include <cstdlib>
#include <optional>

namespace {

std::optional<WidgetSettings>& Override() {
  static std::optional<WidgetSettings> settings;
  return settings;
}

std::string VariableOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0' ? std::string(fallback) : std::string(value);
}

}  // namespace

WidgetSettings WidgetSettings::FromEnvironment() {
  WidgetSettings settings;
  settings.supportMailAddress = VariableOr("LEXIQUOR_SUPPORT_MAIL", kDefaultSupportMailAddress);
  settings.supportMailSubject = VariableOr("LEXIQUOR_SUPPORT_MAIL_SUBJECT", kDefaultSupportMailSubject);
  settings.officialSiteUrl = VariableOr("LEXIQUOR_OFFICIAL_SITE_URL", kDefaultOfficialSiteUrl);
  return settings;
}

WidgetSettings WidgetSettings::Current() { return Override() ? *Override() : FromEnvironment(); }

void WidgetSettings::Use(WidgetSettings settings) { Override() = std::move(settings); }

void WidgetSettings::ResetToEnvironment() { Override().reset(); }
