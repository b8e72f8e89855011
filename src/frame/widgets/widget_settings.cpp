/*
 * Supplies the support address, mail subject and site link to the widgets. Current returns the
 * settings given to Use, or else reads the environment again at each call, so a changed variable
 * reaches widgets made later. Only the address is validated, by splitting it at "@" and checking
 * the local part and each domain label; a refused one is replaced by the default.
 */
#include "frame/widgets/widget_settings.h"

#include <optional>

#include "base/environment/environment.h"
#include "base/log/log.h"
#include "base/reset/global_reset.h"

namespace {

// A static inside the function is built at the first call, so it is ready whichever file's globals
// are initialised first.
std::optional<WidgetSettings>& Override() {
  static std::optional<WidgetSettings> settings;
  return settings;
}

// The last address refused, so that a bad setting is reported once, not at every read.
std::optional<std::string>& LastRefusedAddress() {
  static std::optional<std::string> address;
  return address;
}

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsPlainLocalPart(std::string_view local) {
  if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.') return false;
  char previous = 0;
  for (const char c : local) {
    const bool allowed = IsAsciiAlnum(c) || c == '.' || c == '_' || c == '+' || c == '-' || c == '~';
    // Comparing with the previous character refuses "a..b", while "a.b" passes.
    if (!allowed || (c == '.' && previous == '.')) return false;
    previous = c;
  }
  return true;
}

bool IsPlainLabel(std::string_view label) {
  if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
  for (const char c : label)
    if (!IsAsciiAlnum(c) && c != '-') return false;
  return true;
}

// Checks one label per turn: "mail.example" gives "mail", then "example", which has no dot and
// ends the loop. A trailing or doubled dot leaves an empty label, which IsPlainLabel refuses. A
// single label without a dot is accepted.
bool IsPlainDomain(std::string_view domain) {
  while (true) {
    const auto dot = domain.find('.');
    if (!IsPlainLabel(domain.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    domain.remove_prefix(dot + 1);
  }
}

std::string SupportAddressFromEnvironment() {
  const auto address = base::environment::Variable("LEXIQUOR_SUPPORT_ADDRESS");
  if (!address) return WidgetSettings::kDefaultSupportMailAddress;
  if (IsPlainMailAddress(*address)) return *address;
  if (LastRefusedAddress() != address) {
    LastRefusedAddress() = address;
    // The value itself is not logged: it may hold line breaks.
    base::log::Warning(std::string("[WidgetSettings] LEXIQUOR_SUPPORT_ADDRESS はメールアドレスとして使えないため、") +
                       WidgetSettings::kDefaultSupportMailAddress + " を使います");
  }
  return WidgetSettings::kDefaultSupportMailAddress;
}

}  // namespace

bool IsPlainMailAddress(std::string_view address) {
  // The split is at the first "@", so a second one falls into the domain and is refused there as a
  // character no label may hold.
  const auto at = address.find('@');
  if (address.size() > 254 || at == std::string_view::npos) return false;
  return IsPlainLocalPart(address.substr(0, at)) && IsPlainDomain(address.substr(at + 1));
}

WidgetSettings WidgetSettings::FromEnvironment() {
  WidgetSettings settings;
  using base::environment::Variable;
  settings.supportMailAddress = SupportAddressFromEnvironment();
  settings.supportMailSubject = Variable("LEXIQUOR_SUPPORT_MAIL_SUBJECT").value_or(kDefaultSupportMailSubject);
  settings.officialSiteUrl = Variable("LEXIQUOR_OFFICIAL_SITE_URL").value_or(kDefaultOfficialSiteUrl);
  return settings;
}

WidgetSettings WidgetSettings::Current() { return Override() ? *Override() : FromEnvironment(); }

void WidgetSettings::Use(WidgetSettings settings) { Override() = std::move(settings); }

void WidgetSettings::ResetToEnvironment() { Override().reset(); }

namespace {
// The refused address is forgotten together with the override, so a setting that is still bad is
// reported again after a reset.
const base::GlobalReset kReset{base::ResetPhase::State, [] {
                                 WidgetSettings::ResetToEnvironment();
                                 LastRefusedAddress().reset();
                               }};
}  // namespace
