#include "frame/widgets/widget_settings.h"

#include <optional>

#include "platform/engine/global_reset.h"
#include "platform/environment/environment.h"

namespace {

std::optional<WidgetSettings>& Override() {
  static std::optional<WidgetSettings> settings;
  return settings;
}

}  // namespace

WidgetSettings WidgetSettings::FromEnvironment() {
  WidgetSettings settings;
  using platform::environment::Variable;
  settings.supportMailAddress = Variable("LEXIQUOR_SUPPORT_MAIL").value_or(kDefaultSupportMailAddress);
  settings.supportMailSubject = Variable("LEXIQUOR_SUPPORT_MAIL_SUBJECT").value_or(kDefaultSupportMailSubject);
  settings.officialSiteUrl = Variable("LEXIQUOR_OFFICIAL_SITE_URL").value_or(kDefaultOfficialSiteUrl);
  return settings;
}

WidgetSettings WidgetSettings::Current() { return Override() ? *Override() : FromEnvironment(); }

void WidgetSettings::Use(WidgetSettings settings) { Override() = std::move(settings); }

void WidgetSettings::ResetToEnvironment() { Override().reset(); }

namespace {
const engine::GlobalReset kReset{engine::ResetPhase::State, [] { WidgetSettings::ResetToEnvironment(); }};
}  // namespace
