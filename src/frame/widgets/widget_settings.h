#pragma once

#include <string>
#include <string_view>

// The support mail and the links that the frame's widgets open.
struct WidgetSettings {
  // A placeholder: operators set their own address with $LEXIQUOR_SUPPORT_ADDRESS.
  static constexpr const char* kDefaultSupportMailAddress = "support@lexiquor.example";
  static constexpr const char* kDefaultSupportMailSubject = "Lexiquorへのお問い合わせ";
  static constexpr const char* kDefaultOfficialSiteUrl = "https://lexiquor.example/";

  std::string supportMailAddress = kDefaultSupportMailAddress;
  std::string supportMailSubject = kDefaultSupportMailSubject;
  std::string officialSiteUrl = kDefaultOfficialSiteUrl;

  // $LEXIQUOR_SUPPORT_ADDRESS, $LEXIQUOR_SUPPORT_MAIL_SUBJECT and $LEXIQUOR_OFFICIAL_SITE_URL,
  // each defaulted when unset or empty. An address that IsPlainMailAddress refuses gives the
  // default, with a warning logged once per refused value.
  static WidgetSettings FromEnvironment();
  // The settings in force: the ones given to Use(), else FromEnvironment().
  static WidgetSettings Current();
  static void Use(WidgetSettings settings);
  static void ResetToEnvironment();
};

// "local@domain" in plain ASCII that goes into a mailto link and a mail header as it is: the
// local part of letters, digits and ".", "_", "+", "-", "~" (no dot at either end, no two in a
// row), the domain of dot-separated labels of letters, digits and inner "-"; at most 254
// characters. Anything else ("?", "&", "#", "%", ",", blanks, line breaks, non-ASCII) is refused.
bool IsPlainMailAddress(std::string_view address);
