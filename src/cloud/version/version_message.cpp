/*
 * Fills the message popup through a callback that owns copies of the text and handler, and fits
 * the font only after Init has received the text.
 */
#include "cloud/version/version_message.h"

#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/message_fit.h"
#include "frame/popup/popup_message.h"

void OpenVersionMessage(const std::string& message, std::function<void()> onOk) {
  PelbinExtensions::Open<PopupMessage>(Popups::PopupMessage, [message, onOk](engine::Ref<PopupMessage> popup) {
    popup->Init(message, onOk);
    KeepMessageLinesWhole(*popup);
  });
}
