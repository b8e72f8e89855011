/*
 * Turns a button press into a mailto link: OpenInfo builds the body, escapes the address, subject
 * and body one by one, and hands the link to the device. The address and subject come from the
 * settings when the component is made, while the customer code and version are read at each press.
 */
#include "frame/widgets/open_mailer.h"

#include "base/reset/global_reset.h"
#include "engine/ui/controls.h"
#include "frame/widgets/url_escape.h"
#include "platform/device/device.h"

namespace {

std::string MailBody(const std::string& customerCode, const std::string& version) {
  const std::string newLine = OpenMailer::NEW_LINE_STRING;
  return newLine + newLine + OpenMailer::INFO_STATEMENT + newLine +  //
         "お名前　　　　: " + newLine +                              //
         "メッセージ　　: " + newLine +                              //
         "ご利用OS     : " + "Android" + newLine +                   //
         "お客様コード　: " + customerCode + newLine + newLine +     //
         "Version    : " + version + "Lexiquor";
}

}  // namespace

void OpenMailer::OpenInfo() {
  // Calling an empty std::function throws, so while no hook is set the customer code is left
  // blank.
  const std::string body = MailBody(CustomerCodeHook ? CustomerCodeHook() : "", platform::device::AppVersion());
  // Escaping turns the body's line breaks into "%0A" and keeps an "&" in the text from starting
  // another field.
  platform::device::OpenURL("mailto:" + EscapeMailAddress(MAIL_ADRESS) + "?subject=" + EscapeDataString(Mail_Title) +
                            "&body=" + EscapeDataString(body));
}

engine::Ref<OpenMailer> BindSupportMail(const engine::Ref<engine::GameObject>& button, const std::string& subject) {
  auto mailer = button->AddComponent<OpenMailer>();
  if (!subject.empty()) mailer->Mail_Title = subject;
  if (auto b = button->GetComponent<ui::Button>())
    b->onClick.AddListener([mailer] {
      if (auto* m = mailer.Get()) m->OpenInfo();
    });
  return mailer;
}

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { OpenMailer::CustomerCodeHook = nullptr; }};
}  // namespace
