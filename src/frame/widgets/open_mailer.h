#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "frame/widgets/widget_settings.h"

// Opens the phone's mail app with a support mail: the subject, a form for the player's name
// and message, the device type, the customer code (the device identity, which support needs
// to find the player) and the app's version.
class OpenMailer : public engine::Component {
 public:
  static constexpr const char* NEW_LINE_STRING = "\n";
  static constexpr const char* INFO_STATEMENT = "---------以下にお問い合わせ情報をご記入ください---------\n";

  std::string MAIL_ADRESS = WidgetSettings::Current().supportMailAddress;
  std::string Mail_Title = WidgetSettings::Current().supportMailSubject;

  // The customer code (the device identity); filled by the login's layer.
  static inline std::function<std::string()> CustomerCodeHook;

  void OpenInfo();
};

// Makes `button`'s presses open the support mail; an empty subject keeps the default one.
engine::Ref<OpenMailer> BindSupportMail(const engine::Ref<engine::GameObject>& button, const std::string& subject = "");
