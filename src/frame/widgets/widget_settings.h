#pragma once

#include <string>

// The support mail and the links that the frame's widgets open.
struct WidgetSettings {
  static constexpr const char* kDefaultSupportMailAddress = "support@lexiquor.example";
  static constexpr const char* kDefaultSupportMailSubject = "Lexiquorへのお問い合わせ";
  static constexpr const char* kDefaultOfficialSiteUrl = "https://lexiquor.example/";

  std::string supportMailAddress = kDefaultSupportMailAddress;
  std::string supportMailSubject = kDefaultSupportMailSubject;
  std::string officialSiteUrl = kDefaultOfficialSiteUrl;

  // $LEXIQUOR_SUPPORT_MAIL, $LEXIQUOR_SUPPORT_MAIL_SUBJECT and $LEXIQUOR_OFFICIAL_SITE_URL,
  // each defaulted when unset or empty.
  static WidgetSettings FromEnvironment();
  // The settings in force: the ones given to Use(), else FromEnvironment().
  static WidgetSettings Current();
  static void Use(WidgetSettings settings);
  static void ResetToEnvironment();
};
